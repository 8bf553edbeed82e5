#include "views/choice/practiceorgradeddialog.h"
#include "views/surface/surface.h"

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

using Choice = PracticeOrGradedDialog::Choice;

class ChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override { surface.showOverScreen(); }
    Surface surface;
    PracticeOrGradedDialog dialog{surface};
};

TEST_F(ChoiceTest, EveryShowingStartsOnPracticeSoEnterWritesForPractice) {
    execWith(dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.choice(), Choice::Practice);

    // Leave a showing with the focus elsewhere; the next one starts on practice again.
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.gradedButton);
        press(dialog, Qt::Key_K, Qt::AltModifier);
    });
    EXPECT_EQ(dialog.choice(), Choice::Back);
    execWith(dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Space);
    });
    EXPECT_EQ(dialog.choice(), Choice::Practice);
}

TEST_F(ChoiceTest, TheSecondButtonWritesForAMark) {
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.choice(), Choice::Graded);
}

TEST_F(ChoiceTest, WithTheGradedButtonDisabledTabSkipsToBack) {
    dialog.gradedButton->setEnabled(false);
    execWith(dialog, [&] {
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), dialog.backButton);
        press(dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(dialog.focusWidget(), dialog.practiceButton);
        press(dialog, Qt::Key_Tab);
        press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.choice(), Choice::Back) << "\"Zpět\" was pressed";
}

TEST_F(ChoiceTest, AltKGoesBackWhateverWasChosenBefore) {
    for (const Choice before : {Choice::Practice, Choice::Graded}) {
        SCOPED_TRACE(before == Choice::Practice ? "after practice" : "after a graded run");
        execWith(dialog, [&] {
            press(dialog, before == Choice::Practice ? Qt::Key_Space : Qt::Key_Tab);
            if (before == Choice::Graded) press(dialog, Qt::Key_Space);
        });
        ASSERT_EQ(dialog.choice(), before);
        execWith(dialog, [&] {
            press(dialog, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
            press(dialog, Qt::Key_Escape);
            press(dialog, Qt::Key_1);
            EXPECT_TRUE(dialog.isVisible()) << "Alt+Shift+K, Escape and digits do nothing";
            press(dialog, Qt::Key_K, Qt::AltModifier);
        });
        EXPECT_EQ(dialog.choice(), Choice::Back);
    }
}
} // namespace
