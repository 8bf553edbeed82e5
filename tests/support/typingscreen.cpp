#include "support/typingscreen.h"

#include "app/windows.h"
#include "menu/practiceorgradeddialog.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testfile.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
#include "typing/typingscreen.h"

#include <QTest>

void TypingScreenTest::SetUp() {
    ResetStudentData();
    clearMessageAnswers();
    CreateWindows();
    // The windows' own set-up may report a missing course file; not what is tested here.
    clearShownMessages();
    CurrentParagraph = 1;
    PracticeMode = true;
    DictationAvailable = false;
    typingScreen->setClocks(
        {[this] { return clockMs; },
         [this] { return now.isValid() ? now : QDateTime::currentDateTime(); }});
}

void TypingScreenTest::passSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i)
        tickAfter(1000);
}

void TypingScreenTest::tickAfter(int ms) {
    clockMs += ms;
    typingScreen->OnClockTick();
}

void TypingScreenTest::TearDown() {
    if (typingScreen && typingScreen->isVisible()) {
        typingScreen->evaluationPanel->show();
        typingScreen->close();
    }
    DestroyWindows();
    DictationAvailable = false;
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
