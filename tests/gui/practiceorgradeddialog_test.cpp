#include "menu/practiceorgradeddialog.h"
#include "typing/runstate.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Shows the dialog modally and runs `inside` from its own event loop; a dialog that does
// not close fails the test instead of blocking it.
void execWith(QDialog& dialog, const std::function<void()>& inside) {
    QTimer::singleShot(0, &dialog, inside);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog did not close";
        dialog.done(-1);
    });
    guard.start(5000);
    dialog.exec();
}

void press(QDialog& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(dialog.focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

class ChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetChoice();
        CurrentParagraph = 1;
    }
    PracticeOrGradedDialog dialog;
};

TEST_F(ChoiceTest, EveryShowingStartsOnPracticeSoEnterWritesForPractice) {
    execWith(dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(PracticeMode);
    EXPECT_EQ(CurrentParagraph, 1);

    // Leave a showing with the focus elsewhere; the next one starts on practice again.
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.gradedButton);
        press(dialog, Qt::Key_K, Qt::AltModifier);
    });
    PracticeMode = false;
    CurrentParagraph = 1;
    execWith(dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Space);
    });
    EXPECT_TRUE(PracticeMode);
    EXPECT_EQ(CurrentParagraph, 1);
}

TEST_F(ChoiceTest, TheSecondButtonWritesForAMark) {
    PracticeMode = true;
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(PracticeMode);
    EXPECT_EQ(CurrentParagraph, 1);
}

TEST_F(ChoiceTest, WithTheGradedButtonDisabledTabSkipsToBack) {
    dialog.gradedButton->setEnabled(false);
    PracticeMode = true;
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.backButton);
        press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(CurrentParagraph, 0) << "\"Zpět\" was pressed";
    EXPECT_TRUE(PracticeMode);
}

TEST_F(ChoiceTest, AltKGoesBackAndKeepsThePreviousChoice) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "after practice" : "after a graded run");
        PracticeMode = before;
        CurrentParagraph = 1;
        execWith(dialog, [&] {
            press(dialog, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
            press(dialog, Qt::Key_Escape);
            press(dialog, Qt::Key_1);
            EXPECT_TRUE(dialog.isVisible()) << "Alt+Shift+K, Escape and digits do nothing";
            EXPECT_EQ(CurrentParagraph, 1);
            press(dialog, Qt::Key_K, Qt::AltModifier);
        });
        EXPECT_EQ(CurrentParagraph, 0);
        EXPECT_EQ(PracticeMode, before);
    }
}
} // namespace
