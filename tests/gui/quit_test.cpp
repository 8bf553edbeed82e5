// A termination signal ends the program from each of its windows: the windows run under
// RunWindows as in the program, a driver works them like a student and raises SIGTERM.
#include "app/startup.h"
#include "core/edition.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "storage/testfile.h"
#include "support/menufiles.h"
#include "support/qtprint.h"
#include "support/typist.h"
#include "support/workdir.h"
#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/menu/testmenu.h"
#include "views/surface/surface.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {
int endCode = -1;
void recordEnd(int code) {
    endCode = code;
}

// One thing the student does once the window it needs is the front one.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// The program's window or view of a kind; RunWindows owns them, the steps find them among
// the application's windows and the widgets on them.
template <class Window> Window* window() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<Window*>(top)) return found;
        for (QWidget* widget : top->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<Window*>(widget)) return found;
    }
    return nullptr;
}

// The view runs on top of the surface and takes the keys.
bool inFront(View* view) {
    const Surface* surface = window<Surface>();
    return view && view->isVisible() && surface && surface->topView() == view &&
           !QApplication::activeModalWidget();
}

// Records every window shown once the signal has been raised.
class ShowWatch : public QObject {
  public:
    bool armed = false;
    QStringList shown;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (armed && event->type() == QEvent::Show && watched->isWidgetType() &&
            (static_cast<QWidget*>(watched)->isWindow() || dynamic_cast<View*>(watched)))
            shown << static_cast<QWidget*>(watched)->windowTitle();
        return false;
    }
};

bool menuInFront() {
    TestMenu* menu = window<TestMenu>();
    return inFront(menu) && !menu->firstActivationPending();
}
bool choiceInFront() {
    return inFront(window<PracticeOrGradedDialog>());
}
bool startPanelInFront() {
    TypingScreen* typing = window<TypingScreen>();
    return inFront(typing) && typing->startPanel->isVisible();
}
bool resultsPanelInFront() {
    TypingScreen* typing = window<TypingScreen>();
    return inFront(typing) && typing->evaluationPanel->isVisible();
}
bool accuracyGraphInFront() {
    return inFront(window<AccuracyGraph>());
}
bool messageBoxInFront() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
}

// The test's text is "ab" and a line end.
void startAndType(const QString& text) {
    QWidget* line = window<TypingScreen>()->inputLine;
    pressKey(line, Qt::Key_Space, " ");
    typeText(line, text);
}

const Step OpenChoice{menuInFront,
                      [] { QTest::keyClick(window<TestMenu>()->testList, Qt::Key_Return); }};
const Step ChooseGraded{choiceInFront,
                        [] { window<PracticeOrGradedDialog>()->gradedButton->click(); }};
const Step WriteTest{startPanelInFront, [] { startAndType("ab\r"); }};

// Ends the test program should the windows never end: a loop that spins without handling
// events would never come back to a timer that could fail the test.
class Watchdog {
  public:
    explicit Watchdog(const std::atomic<std::size_t>& step)
        : thread_([this, &step] {
              std::unique_lock lock(mutex_);
              if (ended_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) return;
              std::fprintf(stderr, "the windows hang after step %zu\n", step.load());
              std::_Exit(1);
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

class QuitTest : public ::testing::Test {
  protected:
    const Seam<void(int)>::Scope endSeam_{endProgramSeam(), recordEnd};
    void SetUp() override {
        dir_.write("psani.dll", settingsBytes(0, 0));
        writeMenuFiles(dir_);
        dir_.write(testFileName(FirstTest), "ab\r\n&");
        qApp->installEventFilter(&watch_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&watch_);
        setUnattendedMessages(true);
        resetState();
    }
    static void resetState() {
        clearShownMessages();
        clearMessageAnswers();
        endCode = -1;
    }

    // The student's files and the marked lesson file in a folder, with the student code as
    // their extension, or none on a diskette; the program is started for them.
    void student(const std::string& folder, const std::string& code,
                 const std::string& markedLesson) {
        const std::string extension = code.empty() ? "" : "." + code;
        dir_.write(folder + StudentFileStem + extension, Header);
        dir_.write(folder + "rychlost" + extension, "1\r\n");
        // Course 1: every lesson written.
        dir_.write(folder + "file" + extension, std::to_string((40 + 1) ^ 0x6B) + "\r\n");
        dir_.write(folder + markedLesson, "lesson");
        parameters_ = {code.empty() ? "a:\\" : dir_.name(folder), code};
    }

    // Runs the program through the steps, raises SIGTERM after the last one and returns
    // the exit code.
    int run(const std::vector<Step>& steps) {
        watch_.armed = false;
        watch_.shown.clear();
        std::atomic<std::size_t> next = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (next >= steps.size() || !steps[next].ready()) return;
            const std::function<void()> act = steps[next].act;
            const bool last = ++next == steps.size();
            // From a timer of its own: a step that opens a window runs that window's loop,
            // and the driver must go on meanwhile.
            QTimer::singleShot(0, [this, act, last] {
                if (act) act();
                if (!last) return;
                watch_.armed = true;
                signalled_.start();
                std::raise(SIGTERM);
            });
        });
        driver.start(10);
        const Watchdog watchdog(next);
        const int code = runWindows(parameters_);
        quitTime_ = signalled_.isValid() ? signalled_.elapsed() : -1;
        EXPECT_EQ(next, steps.size());
        EXPECT_EQ(endCode, -1) << "nothing on the way out may end the program otherwise";
        return code;
    }

    static constexpr const char* Header = "07 Eva Novak\r\n";
    std::vector<std::string> parameters_;
    WorkDir dir_;
    ShowWatch watch_;
    QElapsedTimer signalled_;
    qint64 quitTime_ = -1;
    QTemporaryDir runtime_;
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path()};
};
} // namespace

TEST_F(QuitTest, FromEachWindowTheProgramEndsAsAltKInTheMenuWouldAndWritesNothing) {
    const struct {
        const char* window;
        std::vector<Step> steps;
    } cases[] = {
        {"test menu", {{menuInFront, nullptr}}},
        {"choice dialog", {OpenChoice, {choiceInFront, nullptr}}},
        {"accuracy graph from the menu",
         {{menuInFront,
           [] { QTest::keyClick(window<TestMenu>()->testList, Qt::Key_P, Qt::AltModifier); }},
          {accuracyGraphInFront, nullptr}}},
        {"typing screen, writing",
         {OpenChoice, ChooseGraded, {startPanelInFront, [] { startAndType("a"); }}}},
        {"results panel", {OpenChoice, ChooseGraded, WriteTest, {resultsPanelInFront, nullptr}}},
        {"accuracy graph from the results panel",
         {OpenChoice,
          ChooseGraded,
          WriteTest,
          {resultsPanelInFront,
           [] { pressAlt(window<TypingScreen>()->evaluationPanel->endButton, 'P'); }},
          {accuracyGraphInFront, nullptr}}},
    };
    const std::string studentFile = std::string(StudentFileStem) + ".07";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        resetState();
        student("", "07", "lekce1\u02D9.07");
        EXPECT_EQ(run(c.steps), 0);
        EXPECT_LT(quitTime_, 1000);
        EXPECT_TRUE(dir_.exists("lekce1.07")) << "the lesson file gets its plain name back";
        EXPECT_FALSE(dir_.exists("lekce1\u02D9.07"));
        EXPECT_EQ(dir_.read(studentFile), Header) << "nothing is stored";
        EXPECT_EQ(watch_.shown, QStringList()) << "no window opens on the way out";
        QFile::remove(dir_.path() + "/lekce1.07");
    }
}

TEST_F(QuitTest, AnUnansweredDiskettePromptNeitherStoresNorFails) {
    dir_.mkdir("floppy");
    ScopedEnv drive("VORLEN_DRIVE_A", dir_.path() + "/floppy");
    student("floppy/", "", "lekce1\u00A0");
    // The box is really shown, so that the signal comes while it waits for an answer.
    setUnattendedMessages(false);
    // No working diskette: Alt Q asks for it.
    const int code =
        run({OpenChoice,
             ChooseGraded,
             WriteTest,
             {resultsPanelInFront,
              [] { pressAlt(window<TypingScreen>()->evaluationPanel->endButton, 'Q'); }},
             {messageBoxInFront, nullptr}});
    // The box closed by the signal reads as "no", which would end the program with code 1.
    EXPECT_EQ(code, 0);
    EXPECT_LT(quitTime_, 1000);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dir_.read("floppy/" + std::string(StudentFileStem)), Header);
    EXPECT_TRUE(dir_.exists("floppy/lekce1"));
    EXPECT_EQ(watch_.shown, QStringList());
}

TEST_F(QuitTest, ASignalWhileTheWindowsAreCreatedEndsTheProgramBeforeTheMenu) {
    // Without the keyboard picture the menu reports it while it is being created.
    QFile::remove(dir_.path() + "/obrklav.BMP");
    student("", "07", "lekce1\u02D9.07");
    setUnattendedMessages(false);
    EXPECT_EQ(run({{messageBoxInFront, nullptr}}), 0);
    EXPECT_LT(quitTime_, 1000);
    EXPECT_EQ(watch_.shown, QStringList()) << "the menu is not shown after the signal";

    // The application's loop never ran, so Qt still ends every new loop at once; one run of
    // it clears that for the tests that follow.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}
