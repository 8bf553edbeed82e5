/*
 * Tests PracticeOrGradedDialog run modally over a shown Surface: which button has focus when it
 * opens, how Tab, Backtab, Return, Space and Alt K set choice(), and that other keys leave it
 * open. Every showing goes through execWith, which queues the key presses to run once exec() has
 * started its loop and fails the test if the dialog is still open after 5 s. The fixture's one
 * dialog is shown several times within a test, which is how the tests check that each showing
 * starts afresh.
 */
#include "support/named.h"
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
    // exec() blocks, so inside is queued with zero delay on the dialog and runs from exec's own
    // loop, once the dialog is shown and has focus.
    QTimer::singleShot(0, &dialog, inside);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog did not close";
        // done(-1) makes exec() return, so a dialog that ignores the keys fails the test rather
        // than blocking it.
        dialog.done(-1);
    });
    guard.start(5000);
    dialog.exec();
}

void press(QDialog& dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the focused widget as from a keyboard, so Return and Space act on whichever
    // button Tab left focused.
    QTest::keyClick(dialog.focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

using Choice = PracticeOrGradedDialog::Choice;

class ChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override { surface_.showOverScreen(); }
    Surface surface_;
    // Declared after surface_, so it is built with a constructed surface and destroyed before it.
    PracticeOrGradedDialog dialog_{surface_};
};

TEST_F(ChoiceTest, EveryShowingStartsOnPracticeSoEnterWritesForPractice) {
    execWith(dialog_, [&] {
        EXPECT_EQ(dialog_.focusWidget(), named<QPushButton>(&dialog_, "practiceButton"));
        press(dialog_, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.choice(), Choice::Practice);

    // Leave a showing with the focus elsewhere; the next one starts on practice again.
    execWith(dialog_, [&] {
        press(dialog_, Qt::Key_Tab);
        EXPECT_EQ(dialog_.focusWidget(), named<QPushButton>(&dialog_, "gradedButton"));
        // Alt K must give Back even with the focus on the graded button, and leaves the next
        // showing to start on practice again.
        press(dialog_, Qt::Key_K, Qt::AltModifier);
    });
    EXPECT_EQ(dialog_.choice(), Choice::Back);
    execWith(dialog_, [&] {
        EXPECT_EQ(dialog_.focusWidget(), named<QPushButton>(&dialog_, "practiceButton"));
        press(dialog_, Qt::Key_Space);
    });
    EXPECT_EQ(dialog_.choice(), Choice::Practice);
}

TEST_F(ChoiceTest, TheSecondButtonWritesForAMark) {
    execWith(dialog_, [&] {
        press(dialog_, Qt::Key_Tab);
        press(dialog_, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.choice(), Choice::Graded);
}

TEST_F(ChoiceTest, WithTheGradedButtonDisabledTabSkipsToBack) {
    // Disabling the graded button takes it out of the Tab order, so Tab goes from practice
    // straight to back and Backtab returns.
    named<QPushButton>(&dialog_, "gradedButton")->setEnabled(false);
    execWith(dialog_, [&] {
        press(dialog_, Qt::Key_Tab);
        EXPECT_EQ(dialog_.focusWidget(), named<QPushButton>(&dialog_, "backButton"));
        press(dialog_, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(dialog_.focusWidget(), named<QPushButton>(&dialog_, "practiceButton"));
        press(dialog_, Qt::Key_Tab);
        press(dialog_, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_.choice(), Choice::Back) << "\"Zpět\" was pressed";
}

TEST_F(ChoiceTest, AltKGoesBackWhateverWasChosenBefore) {
    // Each pass first leaves a stored choice, then checks that Alt K replaces it with Back.
    for (const Choice before : {Choice::Practice, Choice::Graded}) {
        SCOPED_TRACE(before == Choice::Practice ? "after practice" : "after a graded run");
        execWith(dialog_, [&] {
            // Space on practice gives Practice; Graded is reached by Tab and then Space on the
            // graded button.
            press(dialog_, before == Choice::Practice ? Qt::Key_Space : Qt::Key_Tab);
            if (before == Choice::Graded) press(dialog_, Qt::Key_Space);
        });
        ASSERT_EQ(dialog_.choice(), before);
        execWith(dialog_, [&] {
            // Alt+Shift+K, Escape and 1 are sent before Alt K, so the dialog must still be open
            // after them.
            press(dialog_, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
            press(dialog_, Qt::Key_Escape);
            press(dialog_, Qt::Key_1);
            EXPECT_TRUE(dialog_.isVisible()) << "Alt+Shift+K, Escape and digits do nothing";
            press(dialog_, Qt::Key_K, Qt::AltModifier);
        });
        EXPECT_EQ(dialog_.choice(), Choice::Back);
    }
}
} // namespace
