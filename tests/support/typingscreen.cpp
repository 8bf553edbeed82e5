#include "support/typingscreen.h"

#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "text/testtext.h"
#include "typing/typingscreen.h"
#include "typing/typingstate.h"

#include <QTest>

namespace {
std::int64_t testClockMs = 0;
std::int64_t testClock() {
    return testClockMs;
}
} // namespace

void TypingScreenTest::SetUp() {
    ResetTestText();
    ResetTypingState();
    clearMessageAnswers();
    windows = std::make_unique<Windows>(session);
    typingScreen = windows->typing;
    // The windows' own set-up may report a missing course file; not what is tested here.
    clearShownMessages();
    session.practice = true;
    testClockMs = 1'000'000;
    MonotonicMilliseconds = testClock;
}

void TypingScreenTest::passSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i)
        tickAfter(1000);
}

void TypingScreenTest::tickAfter(int ms) {
    testClockMs += ms;
    typingScreen->OnClockTick();
}

void TypingScreenTest::TearDown() {
    if (typingScreen->isVisible()) {
        KeepInputFocus = false;
        typingScreen->evaluationPanel->show();
        typingScreen->close();
    }
    windows.reset();
    CurrentDateTime = &QDateTime::currentDateTime;
    MonotonicMilliseconds = &SteadyMilliseconds;
    ShowPointer();
}

void TypingScreenTest::openTest(const std::string& text, int test) {
    dir.write(TestFileName(test), text);
    session.test = test;
    typingScreen->show();
    ASSERT_TRUE(typingScreen->isVisible());
    typingScreen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(typingScreen));
}
