/*
 * Checks how the program starts, in two ways. runProgram launches the built program as a child
 * process on the offscreen platform with canned message answers. The menu test instead builds
 * Windows in-process on a Session and drives it with timed key clicks. Before each test the
 * fixture writes settings and menu files into a fresh WorkDir. It also routes the program-end seam
 * to recordEnd, so endCode shows whether that seam was reached.
 */
#include "app/startup.h"
#include "app/windows.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "support/menufiles.h"
#include "support/workdir.h"
#include "views/menu/testmenu.h"
#include "views/surface/surface.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Stays -1 unless recordEnd runs; SetUp resets it because every test in this file shares it.
int endCode = -1;
void recordEnd(int code) {
    endCode = code;
}

struct ProgramRun {
    int exitCode;
    QString errors;
    qint64 ms;
};

// Waits at most 20 seconds. A hung child is killed and reported as -1 with "timed out", and a
// crash is reported as -2. Otherwise the result is the exit code plus standard error decoded as
// local 8-bit. ms includes launch time.
ProgramRun runProgram(const QStringList& args, const QString& cwd, const QString& answers = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Set even when empty, so a value inherited from the parent environment does not reach the
    // child.
    env.insert("VORLEN_MESSAGE_ANSWERS", answers);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    QElapsedTimer t;
    t.start();
    p.start(VORLEN_PROGRAM, args);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "timed out", t.elapsed()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromLocal8Bit(p.readAllStandardError()), t.elapsed()};
}

class StartupTest : public ::testing::Test {
  protected:
    // While the fixture lives, calls through endProgramSeam go to recordEnd, which leaves their
    // code in endCode.
    const Seam<void(int)>::Scope endSeam_{endProgramSeam(), recordEnd};
    void SetUp() override {
        clearShownMessages();
        clearMessageAnswers();
        dir_.write("psani.dll", settingsBytes(0, 0));
        writeMenuFiles(dir_);
        endCode = -1;
    }
    WorkDir dir_;
};
} // namespace

TEST_F(StartupTest, WithoutParametersEndsAtOnceWithCodeZero) {
    const ProgramRun run = runProgram({}, dir_.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_LT(run.ms, 5000);
}

TEST_F(StartupTest, MissingStudentFileEndsWithCodeOne) {
    // Only settings and menu files exist here, so the student file named by these parameters is
    // missing.
    const ProgramRun run = runProgram({dir_.path() + "/", "07"}, dir_.path(), "ok,ok");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("\"kk\" answered")) << run.errors.toStdString();
}

TEST_F(StartupTest, MenuShowsOnTheSurfaceAndAltKEndsTheProgram) {
    dir_.write(std::string(StudentFileStem) + ".07", "07 Eva\r\n");
    dir_.write("rychlost.07", "1\r\n");
    dir_.write("lekce1\u02D9.07", "lesson");
    Session session;
    session.parameters = {dir_.name(""), "07"};
    Windows windows(session);
    TestMenu* testMenu = windows.menu;
    Surface* surface = windows.surface;
    bool menuWasShown = false;
    QString caption;
    // Fires 300 ms after start(), from the running event loop. Alt+K must hide the surface, which
    // QTRY_VERIFY_WITH_TIMEOUT then waits up to 5 seconds for.
    QTimer::singleShot(300, [&] {
        menuWasShown =
            testMenu->isVisible() && surface->isVisible() && surface->topView() == testMenu;
        caption = surface->windowTitle();
        QTest::keyClick(testMenu->testList, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_TRUE(testMenu->isVisible()) << "Alt+Shift+K does nothing";
        QTest::keyClick(testMenu->testList, Qt::Key_K, Qt::AltModifier);
    });
    windows.start();
    QTRY_VERIFY_WITH_TIMEOUT(!surface->isVisible(), 5000);
    EXPECT_TRUE(menuWasShown);
    EXPECT_EQ(caption, "Okno") << "the window is named after the view on top";
    // One navy window over the whole screen; the menu is centred on it.
    EXPECT_EQ(backgroundColor(surface), QColor(0, 0, 128));
    EXPECT_TRUE(surface->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(surface->geometry(), surface->screen()->geometry());
    EXPECT_FALSE(testMenu->isWindow());
    EXPECT_EQ(testMenu->geometry().center(), surface->rect().center());
    EXPECT_EQ(testMenu->testList->count(), TestCount);
    // Edition 2 begins at test 10 with two spaces of padding, edition 1 at test 1 with four, so
    // the numbers line up.
    EXPECT_EQ(testMenu->testList->item(0)->text(),
              CourseEdition == 2 ? "Test  10   " : "Test    1   ");
    EXPECT_TRUE(dir_.exists("lekce1.07")) << "the lesson file gets its plain name back";
    // The menu closed without calling the program-end seam.
    EXPECT_EQ(endCode, -1);
}
