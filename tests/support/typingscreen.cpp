#include "support/typingscreen.h"

#include "app/windows.h"
#include "menu/tvybod.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
#include "typing/tform1.h"
#include "typing/typingstate.h"

#include <QTest>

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
}

void TypingScreenTest::TearDown() {
    if (Form1 && Form1->isVisible()) {
        KeepInputFocus = false;
        Form1->vyhod->show();
        Form1->close();
    }
    DestroyWindows();
    DictationAvailable = false;
    CurrentDateTime = &QDateTime::currentDateTime;
    ShowPointer();
}

void TypingScreenTest::openTest(const std::string& text, int test) {
    dir.write(TestFileName(test), text);
    TestNumber = test;
    Form1->show();
    ASSERT_TRUE(Form1->isVisible());
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
}
