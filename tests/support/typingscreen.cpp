/*
 * Creates a fresh window set around the fixture's session and hands the typing screen clocks that
 * the test drives. A test can then open a test text and move time tick by tick. SetUp must run
 * before the other helpers.
 */
#include "support/typingscreen.h"

#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/named.h"
#include "views/surface/surface.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QTest>
#include <QWidget>

void TypingScreenTest::SetUp() {
    clearMessageAnswers();
    windows_ = std::make_unique<Windows>(session_);
    typingScreen_ = windows_->typing;
    // The windows' own set-up may report a missing course file; not what is tested here.
    clearShownMessages();
    session_.practice = true;
    // Both clocks read the fixture's fields through this, so later changes to clockMs_ or now_
    // reach the screen.
    typingScreen_->setClocks(
        {[this] { return clockMs_; },
         [this] { return now_.isValid() ? now_ : QDateTime::currentDateTime(); }});
}

void TypingScreenTest::passSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i)
        tickAfter(1000);
}

void TypingScreenTest::tickAfter(int ms) {
    // The clock moves before the tick, so the screen reads the new time: passSeconds(2) takes
    // clockMs_ from 1,000,000 to 1,002,000 in two ticks.
    clockMs_ += ms;
    typingScreen_->onClockTick();
}

void TypingScreenTest::TearDown() {
    if (typingScreen_->isVisible()) {
        named<QWidget>(typingScreen_, "evaluationPanel")->show();
        typingScreen_->close();
    }
    // The evaluation panel is shown and the screen closed before the windows are destroyed.
    windows_.reset();
    showPointer();
}

void TypingScreenTest::openTest(const std::string& text, int test) {
    dir_.write(testFileName(test), text);
    session_.test = test;
    typingScreen_->show();
    ASSERT_TRUE(typingScreen_->isVisible());
    // The surface is made active and waited for, so key events sent afterwards go to an active
    // window.
    windows_->surface->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows_->surface));
}
