// The differences between the two editions, checked in whichever edition this build is.
#include "app/startup.h"
#include "app/windows.h"
#include "core/edition.h"
#include "core/grading.h"
#include "core/session.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/named.h"
#include "support/typingscreen.h"
#include "support/typist.h"
#include "support/workdir.h"
#include "views/menu/testmenu.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class EditionTest : public TypingScreenTest {
  protected:
    void SetUp() override {
        TypingScreenTest::SetUp();
        typingScreen_->dictation().available =
            HasDictation; // a recording was found, where there can be one
    }
    void open(const std::string& text, int test) { openTest(text, test); }
};
} // namespace

TEST_F(EditionTest, TestsListColoursAndTitle) {
    EXPECT_EQ(FirstTest, CourseEdition == 2 ? 10 : 1);
    EXPECT_EQ(LastTest, CourseEdition == 2 ? 30 : 20);
    EXPECT_EQ(named<QListWidget>(windows_->menu, "testList")->count(),
              CourseEdition == 2 ? 21 : 20);
    EXPECT_EQ(backgroundColor(named<QListWidget>(windows_->menu, "testList")),
              CourseEdition == 2 ? colors::Purple : colors::Maroon);
    EXPECT_EQ(backgroundColor(named<QLabel>(windows_->menu, "headerLine")),
              CourseEdition == 2 ? colors::Purple : colors::Maroon);
    EXPECT_EQ(std::string(StudentFileStem), CourseEdition == 2 ? "tfil2" : "tfil");
    // Course 1 rates tests 1-9 on the first row of thresholds; course 2 has no such tests.
    EXPECT_EQ(thresholdsOfTest(ThisCourse, 5).minimum, CourseEdition == 1 ? 51 : 0);
    EXPECT_EQ(thresholdsOfTest(ThisCourse, 10).minimum, 61);
    const QString programName = QGuiApplication::applicationName();
    setUpApplication();
    EXPECT_EQ(QGuiApplication::applicationName(), CourseEdition == 2 ? "Dezov" : programName);
    EXPECT_EQ(QGuiApplication::desktopFileName(), CourseEdition == 2 ? "vorlen-k2" : "vorlen-k1");
    QGuiApplication::setApplicationName(programName);
}

TEST_F(EditionTest, DictationKeysExistOnlyInCourseTwo) {
    open("ab\r\n&", 10);
    EXPECT_EQ(named<QLabel>(typingScreen_, "dictationHint")->isVisible(), HasDictation);
    pressAlt(named<QLineEdit>(typingScreen_, "inputLine"), 'S');
    EXPECT_EQ(typingScreen_->run().dictationActive(), HasDictation);
    // Alt J toggles the metronome's sound unless dictation is on.
    const bool before = typingScreen_->run().metronomeSound();
    pressAlt(named<QLineEdit>(typingScreen_, "inputLine"), 'J');
    EXPECT_EQ(typingScreen_->run().metronomeSound(), HasDictation ? before : !before);
}

TEST_F(EditionTest, WarningBeepComesBackAfterTheLineEndKey) {
    open("ab\r\ncd\r\n&", 10);
    pressKey(named<QLineEdit>(typingScreen_, "inputLine"), Qt::Key_Space, " ");
    typeText(named<QLineEdit>(typingScreen_, "inputLine"), "ab");
    // Key down at the line end switches the beep off; which key-up turns it on differs.
    QTest::sendKeyEvent(QTest::Press, named<QLineEdit>(typingScreen_, "inputLine"), Qt::Key_Return,
                        "\r", Qt::NoModifier);
    EXPECT_EQ(typingScreen_->run().line(), 2);
    EXPECT_FALSE(typingScreen_->run().warningBeepOn());
    QTest::sendKeyEvent(QTest::Release, named<QLineEdit>(typingScreen_, "inputLine"),
                        Qt::Key_Return, "\r", Qt::NoModifier);
    // After the advance the input position is 0 (course 1's rule) and the expected
    // character is "c", not a line end (course 2's rule).
    EXPECT_EQ(typingScreen_->run().warningBeepOn(), CourseEdition == 1);
}

TEST_F(EditionTest, EvaluationColours) {
    open("ab\r\n&", 10);
    pressKey(named<QLineEdit>(typingScreen_, "inputLine"), Qt::Key_Space, " ");
    typingScreen_->showResults(
        evaluationOf(ThisCourse, 10, 1500, 3, 600, QDateTime::currentDateTime()));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "speedLabel")),
              CourseEdition == 2 ? colors::Blue : colors::Aqua);
    EXPECT_EQ(backgroundColor(named<QWidget>(typingScreen_, "evaluationPanel")),
              CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0));
    EXPECT_EQ(backgroundColor(named<QLabel>(typingScreen_, "countsPanel")),
              backgroundColor(named<QWidget>(typingScreen_, "evaluationPanel")));
}
