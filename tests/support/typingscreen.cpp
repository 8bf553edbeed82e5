#include "support/typingscreen.h"

#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "views/surface/surface.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QTest>

void TypingScreenTest::SetUp() {
    clearMessageAnswers();
    windows = std::make_unique<Windows>(session);
    typingScreen = windows->typing;
    // The windows' own set-up may report a missing course file; not what is tested here.
    clearShownMessages();
    session.practice = true;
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
    if (typingScreen->isVisible()) {
        typingScreen->evaluationPanel->show();
        typingScreen->close();
    }
    windows.reset();
    ShowPointer();
}

void TypingScreenTest::openTest(const std::string& text, int test) {
    dir.write(TestFileName(test), text);
    session.test = test;
    typingScreen->show();
    ASSERT_TRUE(typingScreen->isVisible());
    windows->surface->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows->surface));
}
