/*
 * Drives the test menu in-process. openMenu builds Windows on the fixture's Session over files
 * that SetUp and each test write into a WorkDir. Keys go to the test list, and WhenShown timers
 * act from inside each modal window's own loop: the choice dialog, the typing screen and the
 * graphs. Each test then checks the list's marks, pixels of the information area, which tests are
 * refused and why, the notice timer, the keyboard picture, the graphs and the practice or graded
 * runs. The window pointers copied in openMenu belong to windows_, which TearDown destroys.
 */
#include "app/windows.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/menufiles.h"
#include "support/qtprint.h"
#include "support/workdir.h"
#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/graphloop.h"
#include "views/graphs/speedgraph.h"
#include "views/menu/testmenu.h"
#include "views/surface/surface.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/filepicture.h"
#include "views/widgets/look.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Stays -1 unless the program-end seam is called; SetUp resets it for each test.
int endCode = -1;
void recordEnd(int code) {
    endCode = code;
}

// U+00D7, the multiplication sign that marks each stored result in a list line.
const QChar Mark(0xD7);

// Pads so that one- and two-digit numbers line up: line(5, "×") gives "Test    5  ×" and line(10,
// " ") gives "Test  10   ".
QString line(int test, const QString& marks) {
    return (test < 10 ? "Test    " : "Test  ") + QString::number(test) + "  " + marks;
}

// Runs an action once a modal window has been shown, from inside its event loop.
class WhenShown {
  public:
    // A modal window blocks the caller in its own event loop, so the action cannot run after the
    // call that opens it. Instead a 5 ms timer polls for visibility and runs the action inside
    // that loop. If the window never shows, the action never runs and shown stays false, which the
    // negative checks rely on. The object must outlive the call that opens the window.
    WhenShown(QWidget* window, std::function<void()> action) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, window, action] {
            // The timer stops before the action runs. The action therefore runs once, even if it
            // opens another modal loop that keeps the timer's events flowing.
            if (!window->isVisible()) return;
            timer_.stop();
            shown = true;
            action();
        });
        timer_.start();
    }
    bool shown = false;

  private:
    QTimer timer_;
};

void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

// Scans the rectangle inclusively and stops at the first match; QRect(110, 62, 8, 16) covers x 110
// to 117 and y 62 to 77. An empty area gives false.
bool anyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) return true;
    return false;
}
// The loose thresholds also accept text pixels that antialiasing has blended into the background.
bool yellowish(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}
bool aquaish(QColor c) {
    return c.red() < 80 && c.green() > 200 && c.blue() > 200;
}
bool limeish(QColor c) {
    return c.red() < 80 && c.green() > 200 && c.blue() < 80;
}

class MenuTest : public ::testing::Test {
  protected:
    // While the fixture lives, the program-end seam writes its code to endCode, and openMenu
    // asserts it stayed -1.
    const Seam<void(int)>::Scope endSeam_{endProgramSeam(), recordEnd};
    void SetUp() override {
        clearShownMessages();
        clearMessageAnswers();
        endCode = -1;
        dir_.write("psani.dll", settingsBytes(0, 0));
        dir_.write("rychlost.07", "1\r\n");
        // Course 1: every lesson written, so that only the tests below lock a test.
        dir_.write("file.07", std::to_string((40 + 1) ^ 0x6B) + "\r\n");
        writeMenuFiles(dir_);
    }
    // Destroys all windows right after each test, before the fixture's members go.
    void TearDown() override { windows_.reset(); }
    // The header line becomes the menu's student header text; each record follows it unchanged.
    void student(const std::string& records) {
        dir_.write(std::string(StudentFileStem) + ".07", "07 Eva Novak\r\n" + records);
    }
    // The empty name gives the working directory with its trailing separator. The wait lasts up to
    // 5 seconds for the first activation, which loads the student, and the assert checks that
    // loading did not end the program.
    void openMenu() {
        session_.parameters = {dir_.name(""), "07"};
        windows_ = std::make_unique<Windows>(session_);
        testMenu_ = windows_->menu;
        typingScreen_ = windows_->typing;
        practiceOrGradedDialog_ = windows_->practiceOrGraded;
        accuracyGraph_ = windows_->accuracyGraph;
        speedGraph_ = windows_->speedGraph;
        testMenu_->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !testMenu_->firstActivationPending(); }, 5000));
        ASSERT_EQ(endCode, -1);
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(testMenu_->testList, k, modifiers);
    }
    // Home then one Down per test after FirstTest: highlight(FirstTest + 5) presses Down five
    // times. The assert catches a list that skipped or ignored a key.
    void highlight(int test) {
        key(Qt::Key_Home);
        for (int i = FirstTest; i < test; ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(testMenu_->testList->currentRow(), test - ListOffset);
    }
    QString listLine(int test) const {
        return testMenu_->testList->item(test - ListOffset)->text();
    }
    // Refuses the first test of the edition from now on.
    void lockFirstTest() {
        // Edition 2 reads test t from character t - 1 of the permission line, so FirstTest - 1
        // ones followed by a '0' refuse exactly the first test. Edition 1 refuses it through
        // lesson level 0.
        if (CourseEdition == 2)
            session_.student.permissionLine = std::string(FirstTest - 1, '1') + "0";
        else
            session_.student.lessonLevel = 0;
    }
    // Presses keys in the choice dialog, which must close on the last of them.
    void choose(std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> keys) {
        for (const auto& [key, modifiers] : keys)
            press(practiceOrGradedDialog_->focusWidget(), key, modifiers);
        // Closing a dialog that stayed open ends its modal loop, so the check fails the test
        // instead of hanging it.
        EXPECT_FALSE(practiceOrGradedDialog_->isVisible()) << "the choice dialog stayed open";
        if (practiceOrGradedDialog_->isVisible()) practiceOrGradedDialog_->done(0);
    }
    WorkDir dir_;
    Session session_;
    std::unique_ptr<Windows> windows_;
    TestMenu* testMenu_ = nullptr;
    TypingScreen* typingScreen_ = nullptr;
    PracticeOrGradedDialog* practiceOrGradedDialog_ = nullptr;
    AccuracyGraph* accuracyGraph_ = nullptr;
    SpeedGraph* speedGraph_ = nullptr;
};

// The stored records give three for the first test, one for the third and four for the sixth; the
// second and the last have none.
TEST_F(MenuTest, FirstActivationLoadsTheStudentAndMarksEachGradedResult) {
    student(storedRecord(FirstTest) + storedRecord(FirstTest) + storedRecord(FirstTest) +
            storedRecord(FirstTest + 2) + storedRecord(FirstTest + 5) +
            storedRecord(FirstTest + 5) + storedRecord(FirstTest + 5) +
            storedRecord(FirstTest + 5));
    openMenu();
    EXPECT_EQ(listLine(FirstTest), line(FirstTest, QString(3, Mark)));
    EXPECT_EQ(listLine(FirstTest + 1), line(FirstTest + 1, " "));
    EXPECT_EQ(listLine(FirstTest + 2), line(FirstTest + 2, Mark));
    EXPECT_EQ(listLine(FirstTest + 5), line(FirstTest + 5, QString(3, Mark) + "+"));
    EXPECT_EQ(listLine(LastTest), line(LastTest, " "));
    EXPECT_EQ(testMenu_->studentHeaderLabel->text(), "07 Eva Novak");
    EXPECT_TRUE(testMenu_->studentHeaderLabel->isHidden());
    EXPECT_EQ(testMenu_->helpLine->text(),
              "Alt D - klávesnice    Alt K - konec výběru     Enter - výběr psaní testu ");
    EXPECT_EQ(testMenu_->headerLine->text(),
              " Výběr psaní testů" + QString(39, ' ') + "INFORMACE O TESTU");
    EXPECT_EQ(testMenu_->focusWidget(), testMenu_->testList);
    EXPECT_EQ(testMenu_->testList->currentRow(), 0);
    EXPECT_EQ(backgroundColor(testMenu_->testList),
              CourseEdition == 2 ? colors::Purple : colors::Maroon);
    EXPECT_EQ(testMenu_->size(), QSize(640, 472));
    EXPECT_TRUE(shownMessages().empty());

    // More than three results lock the graded run as three do.
    highlight(FirstTest + 5);
    bool gradedEnabled = true;
    // Alt+K closes the dialog, so the Return below returns once the enabled state has been read.
    WhenShown choice(practiceOrGradedDialog_, [this, &gradedEnabled] {
        gradedEnabled = practiceOrGradedDialog_->gradedButton->isEnabled();
        choose({{Qt::Key_K, Qt::AltModifier}});
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(choice.shown);
    EXPECT_FALSE(gradedEnabled);
}

TEST_F(MenuTest, TheInformationAreaShowsTheHighlightedTest) {
    student("");
    openMenu();
    // The grab paints the 640 x 472 menu, so the fixed coordinates below fall on the information
    // area, its outline and the border around it.
    QImage image = testMenu_->grab().toImage();
    EXPECT_EQ(testMenu_->describedTest(), FirstTest);
    EXPECT_EQ(image.pixelColor(400, 300), colors::Olive);
    EXPECT_EQ(image.pixelColor(400, 442), colors::Olive) << "below the fill, inside the outline";
    EXPECT_EQ(image.pixelColor(90, 200), colors::Black);
    EXPECT_EQ(image.pixelColor(619, 200), colors::Black);
    EXPECT_EQ(image.pixelColor(300, 446), colors::Black);
    EXPECT_EQ(image.pixelColor(625, 200), colors::Silver);
    EXPECT_TRUE(anyPixel(image, {110, 62, 8, 16}, yellowish)) << "first description cell";
    EXPECT_FALSE(anyPixel(image, {110, 78, 200, 16}, yellowish)) << "one line only";
    EXPECT_TRUE(anyPixel(image, {300, 38, 60, 22}, aquaish)) << "title";
    EXPECT_TRUE(anyPixel(image, {110, 43, 180, 16}, limeish)) << "heading";

    key(Qt::Key_Down);
    // The described test is only updated by a paint, so one is forced before the check.
    testMenu_->grab();
    EXPECT_EQ(testMenu_->describedTest(), FirstTest + 1);
    EXPECT_EQ(testMenu_->selection(), 1);
}

TEST_F(MenuTest, CourseOneMarksTheUpperKeysTest) {
    if (CourseEdition != 1) GTEST_SKIP() << "course 1 only";
    student("");
    openMenu();
    // The area where the title sits, checked for the aqua that marks the upper keys test.
    const QRect upperKeys(450, 38, 120, 22);
    highlight(4);
    EXPECT_FALSE(anyPixel(testMenu_->grab().toImage(), upperKeys, aquaish));
    highlight(5);
    EXPECT_TRUE(anyPixel(testMenu_->grab().toImage(), upperKeys, aquaish));
}

TEST_F(MenuTest, CourseTwoReleasesTestsByThePermissionLine) {
    if (CourseEdition != 2) GTEST_SKIP() << "course 2 only";
    // Character t - 1 decides test t. Test 10 meets '1' at index 9, test 11 meets '0' at index 10
    // and is refused, and test 12 meets '1'. Tests 13 and 30 fall past the twelve characters and
    // are still allowed.
    dir_.write("rychlost.07", "100000000101\r\n");
    student("");
    openMenu();
    const struct {
        int test;
        bool allowed;
    } cases[] = {{10, true}, {11, false}, {12, true}, {13, true}, {30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        // Hidden before each case so that the visibility check below shows this case's refusal
        // only.
        testMenu_->refusalNotice->hide();
        highlight(c.test);
        WhenShown choice(practiceOrGradedDialog_, [this] {
            choose({{Qt::Key_K, Qt::AltModifier}});
        });
        key(Qt::Key_Return);
        EXPECT_EQ(session_.test, c.test);
        EXPECT_EQ(choice.shown, c.allowed);
        EXPECT_EQ(testMenu_->refusalNotice->isVisible(), !c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(testMenu_->refusalNotice->text(), "Nebyla napsána předchozí lekce!");
        }
    }
}

TEST_F(MenuTest, CourseOneReleasesTestsByLessonAndTestEight) {
    if (CourseEdition != 1) GTEST_SKIP() << "course 1 only";
    // The lesson progress file holds the level + 1, scrambled: level 9.
    dir_.write("file.07", std::to_string((9 + 1) ^ 0x6B) + "\r\n");
    student("");
    openMenu();
    ASSERT_EQ(session_.student.lessonLevel, 9);
    // Returns an empty string when the choice dialog opened. Otherwise it returns the refusal
    // notice's text, which the caller compares with the expected reason.
    auto tryTest = [this](int test, bool doubleClick) {
        testMenu_->refusalNotice->hide();
        highlight(test);
        WhenShown choice(practiceOrGradedDialog_, [this] {
            choose({{Qt::Key_K, Qt::AltModifier}});
        });
        if (doubleClick) {
            QListWidget* list = testMenu_->testList;
            const QPoint at = list->visualItemRect(list->item(test - ListOffset)).center();
            // A double click as the system delivers it: press, release, double click, release.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            key(Qt::Key_Return);
        }
        return choice.shown ? QString() : testMenu_->refusalNotice->text();
    };
    EXPECT_EQ(tryTest(2, false), "");
    EXPECT_EQ(tryTest(3, false), "Nebyla napsána předchozí lekce!");
    // Level 29 passes the lesson rule for test 9, so only the unwritten test 8 can refuse it.
    session_.student.lessonLevel = 29;
    EXPECT_EQ(tryTest(9, false), "Nebyl napsán předchozí test!");
    EXPECT_EQ(tryTest(9, true), "Nebyla napsán předchozí test!");
    session_.student.lessonLevel = 20;
    EXPECT_EQ(tryTest(9, false), "Nebyla napsána předchozí lekce!") << "the lesson comes first";
    session_.student.lessonLevel = 29;
    // One stored write of test 8 is enough to release test 9.
    session_.student.writeCount[8] = 1;
    EXPECT_EQ(tryTest(9, false), "");
}

TEST_F(MenuTest, TheNoticeDisappearsAfterTwoTicksOfItsTimer) {
    student("");
    openMenu();
    lockFirstTest();
    // Enter on the locked first test starts the notice and its one-second timer.
    key(Qt::Key_Return);
    ASSERT_TRUE(testMenu_->refusalNotice->isVisible());
    EXPECT_TRUE(testMenu_->noticeTimer->isActive());
    EXPECT_EQ(testMenu_->noticeTimer->interval(), 1000);
    // Called directly so that the count advances without waiting a real second.
    testMenu_->onNoticeTick();
    EXPECT_TRUE(testMenu_->refusalNotice->isVisible());
    // A second refusal while it is shown does not restart the count.
    key(Qt::Key_Return);
    testMenu_->onNoticeTick();
    EXPECT_FALSE(testMenu_->refusalNotice->isVisible());
    EXPECT_FALSE(testMenu_->noticeTimer->isActive());
    // The count is back at zero for the next refusal.
    EXPECT_EQ(testMenu_->noticeTicks(), 0);
    EXPECT_EQ(testMenu_->focusWidget(), testMenu_->testList);

    // The real timer does the same.
    testMenu_->noticeTimer->setInterval(20);
    // Enter refuses the first test again, now with the timer at 20 ms.
    key(Qt::Key_Return);
    ASSERT_TRUE(testMenu_->refusalNotice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return testMenu_->refusalNotice->isHidden(); }, 2000));
}

TEST_F(MenuTest, TheKeyboardPictureFreezesTheSelection) {
    student("");
    // The third test gets a text file, so the final Enter can open the choice dialog for it.
    dir_.write(testFileName(FirstTest + 2), "text\r\n&\r\n");
    openMenu();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Space); // nothing while the picture is hidden
    key(Qt::Key_T);     // nor a search by first letter
    // Two Downs from row 0; Space and T left the row alone.
    EXPECT_EQ(testMenu_->testList->currentRow(), 2);
    EXPECT_FALSE(testMenu_->keyboardPanel->isVisible());

    key(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(testMenu_->keyboardPanel->isVisible());
    EXPECT_EQ(testMenu_->keyboardCloseHint->text(), "mezerník - zavření okna");
    EXPECT_FALSE(testMenu_->keyboardPicture->pixmap().isNull());
    for (int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_End, Qt::Key_PageUp}) {
        key(k);
        EXPECT_EQ(testMenu_->testList->currentRow(), 2);
        EXPECT_EQ(testMenu_->selection(), 2);
        // The highlight the student sees stays on the selected test.
        const QList<QListWidgetItem*> highlighted = testMenu_->testList->selectedItems();
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(testMenu_->testList->row(highlighted[0]), 2);
    }
    // Stays armed through both Enters. Only the one after the picture closes may open the dialog.
    WhenShown choice(practiceOrGradedDialog_, [this] { choose({{Qt::Key_K, Qt::AltModifier}}); });
    key(Qt::Key_Return);
    // Gives a dialog that wrongly opened time to be seen by the poll.
    QTest::qWait(20);
    EXPECT_FALSE(choice.shown) << "Enter does nothing over the picture";

    key(Qt::Key_Space);
    EXPECT_FALSE(testMenu_->keyboardPanel->isVisible());
    testMenu_->grab();
    EXPECT_EQ(testMenu_->describedTest(), FirstTest + 2);
    key(Qt::Key_Return);
    EXPECT_TRUE(choice.shown);
    EXPECT_EQ(session_.test, FirstTest + 2);
}

TEST_F(MenuTest, AltPAndAltRShowTheGraphsWithTheBestResult) {
    student("");
    openMenu();
    highlight(FirstTest + 3);
    // A marker left from an earlier evaluation must not show in the menu's graphs.
    accuracyGraph_->setMarker({2.5, 5, 40, 5, FirstTest});
    speedGraph_->setMarker({2.5, 5, 40, 5, FirstTest});
    struct {
        double errorPercent = -1, accuracyMark = -1, netSpeed = -1, speedMark = -1;
        int test = 0;
    } seen;
    {
        // Copies the marker while the graph is open. Alt+R from here must switch to the speed
        // graph, whose own WhenShown then closes it with Alt+K.
        WhenShown accuracy(accuracyGraph_, [this, &seen] {
            const GraphMarker& m = accuracyGraph_->marker();
            seen.errorPercent = m.errorPercent;
            seen.accuracyMark = m.accuracyMark;
            seen.netSpeed = m.netSpeed;
            seen.speedMark = m.speedMark;
            press(accuracyGraph_, Qt::Key_R, Qt::AltModifier);
        });
        WhenShown speed(speedGraph_, [this, &seen] {
            seen.test = speedGraph_->marker().test;
            press(speedGraph_, Qt::Key_K, Qt::AltModifier);
        });
        // Returns only after both graphs have closed, so both flags are final.
        key(Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(accuracy.shown);
        EXPECT_TRUE(speed.shown);
    }
    // No records are stored, so these are the values the menu's graphs show here instead of the
    // stale marker set above.
    EXPECT_EQ(seen.errorPercent, 0.0);
    EXPECT_EQ(seen.accuracyMark, 1.0);
    EXPECT_EQ(seen.netSpeed, 300.0);
    EXPECT_EQ(seen.speedMark, 1.0);
    EXPECT_EQ(seen.test, FirstTest + 3);
    EXPECT_FALSE(speedGraph_->nextGraph());
    EXPECT_TRUE(testMenu_->isVisible());

    // Alt R starts with the speed graph; over the keyboard picture neither key works.
    {
        // Rejecting here ends the loop if the accuracy graph wrongly opens; the check below then
        // fails.
        WhenShown accuracy(accuracyGraph_, [this] { accuracyGraph_->reject(); });
        WhenShown speed(speedGraph_, [this] { press(speedGraph_, Qt::Key_K, Qt::AltModifier); });
        key(Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(speed.shown);
        EXPECT_FALSE(accuracy.shown);
    }
    {
        WhenShown accuracy(accuracyGraph_, [this] { accuracyGraph_->reject(); });
        WhenShown speed(speedGraph_, [this] { speedGraph_->reject(); });
        // Alt+D opens the keyboard picture, so the Alt+P and Alt+R that follow should open
        // nothing.
        key(Qt::Key_D, Qt::AltModifier);
        key(Qt::Key_P, Qt::AltModifier);
        key(Qt::Key_R, Qt::AltModifier);
        QTest::qWait(20);
        EXPECT_FALSE(accuracy.shown || speed.shown);
    }
}

TEST_F(MenuTest, AltKClosesTheMenuAndRestoresTheLessonFile) {
    student("");
    dir_.write("lekce1\u02D9.07", "lesson");
    openMenu();
    // Neither key closes the menu, so the lesson file keeps its changed name.
    key(Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
    key(Qt::Key_Escape);
    EXPECT_TRUE(testMenu_->isVisible()) << "Alt+Shift+K and Escape do nothing";
    EXPECT_FALSE(dir_.exists("lekce1.07"));

    // The keyboard picture is open, and Alt+K still closes the menu.
    key(Qt::Key_D, Qt::AltModifier);
    key(Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(testMenu_->isVisible());
    EXPECT_TRUE(dir_.exists("lekce1.07"));
    EXPECT_FALSE(dir_.exists("lekce1\u02D9.07"));
    EXPECT_FALSE(testMenu_->descriptionsShown());
    EXPECT_TRUE(testMenu_->testInfo().text().empty());
    EXPECT_EQ(endCode, -1);
}

TEST_F(MenuTest, APracticeRunLeavesTheListAndAGradedRunAddsAMark) {
    const int test = FirstTest + 1;
    student(storedRecord(test) + storedRecord(test));
    dir_.write(testFileName(test), "text\r\n&\r\n");
    openMenu();
    highlight(test);

    struct Seen {
        bool placed = false, templateShown = false, pointerHidden = false;
        bool helpHidden = false;
    } seen;
    // Builds the action for the typing screen. It records the screen's placement, template,
    // pointer and help line while the run is shown, then rejects the screen. With storeResult it
    // first raises writeCount for the session's test, which the list shows as one more mark.
    auto finishRun = [this, &seen](bool storeResult) {
        return [this, &seen, storeResult] {
            // The typing screen stands centred as a 640 x 480 screen, 25 pixels below the
            // middle of the surface.
            const QSize surface = windows_->surface->size();
            // For a 1920 x 1080 surface: x = (1920 - 640) / 2 = 640, y = (1080 - 480) / 2 + 25 =
            // 325, size 640 x 455.
            seen.placed =
                typingScreen_->geometry() ==
                QRect((surface.width() - 640) / 2, (surface.height() - 480) / 2 + 25, 640, 455);
            seen.templateShown = !typingScreen_->templateLine->isHidden();
            seen.pointerHidden = pointerHidden();
            seen.helpHidden = testMenu_->helpLine->isHidden();
            if (storeResult) ++session_.student.writeCount[session_.test];
            typingScreen_->reject();
        };
    };

    {
        WhenShown choice(practiceOrGradedDialog_, [this] {
            EXPECT_TRUE(practiceOrGradedDialog_->gradedButton->isEnabled());
            EXPECT_TRUE(testMenu_->helpLine->isHidden());
            // Return on the default button chooses a practice run.
            choose({{Qt::Key_Return, Qt::NoModifier}});
        });
        WhenShown run(typingScreen_, finishRun(false));
        key(Qt::Key_Return);
        EXPECT_TRUE(run.shown);
    }
    // Practice stored nothing, so two marks remain and the row stays highlighted.
    EXPECT_TRUE(session_.practice);
    EXPECT_EQ(practiceOrGradedDialog_->choice(), PracticeOrGradedDialog::Choice::Practice);
    EXPECT_TRUE(seen.placed && seen.templateShown && seen.pointerHidden);
    EXPECT_FALSE(seen.helpHidden);
    EXPECT_FALSE(pointerHidden());
    EXPECT_EQ(listLine(test), line(test, QString(2, Mark)));
    EXPECT_EQ(testMenu_->testList->currentRow(), test - ListOffset);

    {
        WhenShown choice(practiceOrGradedDialog_, [this] {
            // Tab moves to the graded button before Return.
            choose({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}});
        });
        WhenShown run(typingScreen_, finishRun(true));
        key(Qt::Key_Return);
        EXPECT_TRUE(run.shown);
    }
    EXPECT_FALSE(session_.practice);
    EXPECT_EQ(listLine(test), line(test, QString(3, Mark)));
    EXPECT_EQ(testMenu_->testList->currentRow(), test - ListOffset);
    EXPECT_EQ(testMenu_->selection(), test - ListOffset);

    // Three results: no graded run, Tab goes to "Zpět", which starts nothing.
    {
        WhenShown choice(practiceOrGradedDialog_, [this] {
            EXPECT_FALSE(practiceOrGradedDialog_->gradedButton->isEnabled());
            press(practiceOrGradedDialog_->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(practiceOrGradedDialog_->focusWidget(), practiceOrGradedDialog_->backButton);
            choose({{Qt::Key_Return, Qt::NoModifier}});
        });
        // Armed to catch a run that must not start once Back is chosen.
        WhenShown run(typingScreen_, finishRun(true));
        key(Qt::Key_Return);
        EXPECT_TRUE(choice.shown);
        // Gives a wrongly started typing screen time to show.
        QTest::qWait(20);
        EXPECT_FALSE(run.shown);
    }
    EXPECT_EQ(practiceOrGradedDialog_->choice(), PracticeOrGradedDialog::Choice::Back);
    EXPECT_TRUE(testMenu_->helpLine->isVisible());
    EXPECT_EQ(listLine(test), line(test, QString(3, Mark)));
}

TEST_F(MenuTest, WithoutItsTextFileTheTestDoesNotStart) {
    student("");
    openMenu();
    // No text file is written for the highlighted first test.
    WhenShown choice(practiceOrGradedDialog_, [this] {
        choose({{Qt::Key_Return, Qt::NoModifier}});
    });
    WhenShown run(typingScreen_, [this] { typingScreen_->reject(); });
    key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_TRUE(choice.shown);
    // The run did not start, yet the help line and pointer came back and no message was shown.
    EXPECT_FALSE(run.shown);
    EXPECT_TRUE(testMenu_->helpLine->isVisible());
    EXPECT_FALSE(pointerHidden());
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(MenuTest, TheTemplateIsHiddenWhenTheSettingsSaySo) {
    // Settings with a first value of 1, which this test expects to hide the template line.
    dir_.write("psani.dll", settingsBytes(1, 0));
    student("");
    dir_.write(testFileName(FirstTest), "text\r\n&\r\n");
    openMenu();
    bool templateShown = true;
    WhenShown choice(practiceOrGradedDialog_, [this] {
        choose({{Qt::Key_Return, Qt::NoModifier}});
    });
    WhenShown run(typingScreen_, [this, &templateShown] {
        templateShown = !typingScreen_->templateLine->isHidden();
        typingScreen_->reject();
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(run.shown);
    EXPECT_FALSE(templateShown);
}

TEST_F(MenuTest, WithoutTheInformationFileTheMenuStillWorks) {
    student("");
    // Removed after SetUp wrote the menu files, so only this file is missing.
    QFile::remove(dir_.path() + "/" + TestInfoFileName);
    dir_.write(testFileName(FirstTest), "text\r\n&\r\n");
    openMenu();
    // Exactly one message, naming the missing file; the menu then opens as usual.
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains(TestInfoFileName));
    const QImage image = testMenu_->grab().toImage();
    EXPECT_FALSE(anyPixel(image, {110, 62, 400, 300}, yellowish)) << "no description";
    WhenShown choice(practiceOrGradedDialog_, [this] {
        choose({{Qt::Key_Return, Qt::NoModifier}});
    });
    WhenShown run(typingScreen_, [this] { typingScreen_->reject(); });
    key(Qt::Key_Return);
    EXPECT_TRUE(run.shown);
}

TEST_F(MenuTest, CourseTwoLooksForTheDictationRecording) {
    if (CourseEdition != 2) GTEST_SKIP() << "course 2 only";
    student("");
    dir_.write(testFileName(15), "text\r\n&\r\n");
    dir_.mkdir("d/Diktaty");
    dir_.write("d/Diktaty/Test15.wav", "RIFF");
    // Points the drive lookup at the test directory for this test only.
    const ScopedEnv driveD("VORLEN_DRIVE_D", dir_.path() + "/d");
    openMenu();
    highlight(15);
    bool available = false;
    QString recording;
    WhenShown choice(practiceOrGradedDialog_, [this] {
        choose({{Qt::Key_Return, Qt::NoModifier}});
    });
    WhenShown run(typingScreen_, [&] {
        available = typingScreen_->dictation.available;
        recording = typingScreen_->dictation.recording;
        typingScreen_->reject();
    });
    key(Qt::Key_Return);
    ASSERT_TRUE(run.shown);
    // Availability depends on an audio device, so each case is checked.
    if (audioDeviceAvailable()) {
        EXPECT_TRUE(available);
        EXPECT_EQ(recording, dir_.path() + "/d/Diktaty/Test15.wav");
    } else {
        EXPECT_FALSE(available);
    }
}
} // namespace

TEST_F(MenuTest, EveryMarkInTheListStandsWholeBesideTheCover) {
    // Rows below the highlighted first one, drawn in the list's own colours.
    const int four = FirstTest + 1;
    student(storedRecord(four) + storedRecord(four) + storedRecord(four) + storedRecord(four) +
            storedRecord(LastTest) + storedRecord(LastTest) + storedRecord(LastTest));
    openMenu();
    QListWidget* list = testMenu_->testList;
    // The list as drawn, without the cover over its right edge.
    const QImage image = list->grab().toImage();
    // The list and the cover share a parent, so this is the width of the list not covered by the
    // cover, in the list's own coordinates.
    const int visibleWidth = testMenu_->listEdgeCover->x() - list->x();
    const auto rightmostInk = [&](int test) {
        const QRect row = list->visualItemRect(list->item(test - ListOffset));
        // Stays -1 for a row with no text of green above 80.
        int right = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x)
                // The text's yellow, also where it is blended into the purple or maroon.
                if (image.pixelColor(x, y).green() > 80) right = std::max(right, x);
        return right;
    };
    const int plus = rightmostInk(four);      // "×××+"
    const int three = rightmostInk(LastTest); // "×××"
    const int none = rightmostInk(FirstTest + 2);
    // A + drawn past the cover's left edge would be hidden on screen.
    EXPECT_LT(plus, visibleWidth) << "the + is cut by the cover";
    EXPECT_LT(three, plus) << "the + is drawn after the marks";
    EXPECT_LT(none, three);
}
