#include "support/typingscreen.h"

#include "app/windows.h"
#include "menu/practiceorgradeddialog.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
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
    ResetStudentData();
    ResetTestText();
    ResetTypingState();
    clearMessageAnswers();
    CreateWindows();
    // The windows' own set-up may report a missing course file; not what is tested here.
    clearShownMessages();
    CurrentParagraph = 1;
    PracticeMode = true;
    DictationAvailable = false;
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
    if (typingScreen && typingScreen->isVisible()) {
        KeepInputFocus = false;
        typingScreen->evaluationPanel->show();
        typingScreen->close();
    }
    DestroyWindows();
    DictationAvailable = false;
    CurrentDateTime = &QDateTime::currentDateTime;
    MonotonicMilliseconds = &SteadyMilliseconds;
    ShowPointer();
}

void TypingScreenTest::openTest(const std::string& text, int test) {
    dir.write(TestFileName(test), text);
    TestNumber = test;
    typingScreen->show();
    ASSERT_TRUE(typingScreen->isVisible());
    typingScreen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(typingScreen));
}
