// What a key costs: an accepted key, a wrong key and a line advance judged by the typing
// run alone, the same keys through the typing screen that shows them, and one full
// repaint of the screen.
#include "app/windows.h"
#include "core/session.h"
#include "core/typingrun.h"
#include "platform/messagebox.h"
#include "platform/runtimedir.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {
constexpr int LineLength = 60;
constexpr int Lines = 400;

// A test of many long lines, so that a benchmark never reaches the evaluation.
std::string testText() {
    std::string text;
    for (int i = 0; i < Lines; ++i)
        text += std::string(LineLength, 'a') + "\r\n";
    return text + "&";
}

// A run of the test, started.
class Run {
  public:
    Run() { restart(); }
    void restart() {
        run_.emplace(RunSetup{10, readTestParagraph(testText()), false, false},
                     RunClocks::system());
        key(' ');
    }
    void key(std::uint8_t c) {
        std::uint8_t inserted = 0;
        benchmark::DoNotOptimize(run_->keyDown(c, {}));
        benchmark::DoNotOptimize(run_->keyPress(c, inserted));
    }
    // A new run once the text is nearly written.
    void keepWriting() {
        if (run_->line() >= Lines - 1) restart();
    }
    int column() const { return run_->column(); }

  private:
    std::optional<TypingRun> run_;
};

void runAcceptedKey(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        if (run.column() == LineLength) {
            state.PauseTiming();
            run.key('\r');
            run.keepWriting();
            state.ResumeTiming();
        }
        run.key('a');
    }
}

void runWrongKey(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        run.key('x');
}

void runLineAdvance(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        state.PauseTiming();
        run.keepWriting();
        while (run.column() < LineLength)
            run.key('a');
        state.ResumeTiming();
        run.key('\r');
    }
}

// The same keys through the typing screen: the run judges, the screen shows.
void screenKey(TypingScreen& screen, std::uint8_t c) {
    screen.keyDown(c, {});
    if (const std::uint8_t inserted = screen.keyPress(c)) screen.inputLine->appendChar(inserted);
}

void keepScreenWriting(TypingScreen& screen) {
    if (screen.run().line() < Lines - 1) return;
    screen.hide();
    screen.show();
    screenKey(screen, ' ');
}

// A full line gets its line end outside the timing.
void endFullLine(benchmark::State& state, TypingScreen& screen) {
    if (screen.inputLine->position() < LineLength) return;
    state.PauseTiming();
    screenKey(screen, '\r');
    keepScreenWriting(screen);
    state.ResumeTiming();
}

void screenAcceptedKey(benchmark::State& state, TypingScreen& screen) {
    for (auto _ : state) {
        endFullLine(state, screen);
        screenKey(screen, 'a');
    }
}

// An accepted key as the keyboard delivers it: press and release events through the
// application and its event filters, the key translator and the input line.
void screenKeyEvents(benchmark::State& state, TypingScreen& screen) {
    for (auto _ : state) {
        endFullLine(state, screen);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(screen.inputLine, &press);
        QApplication::sendEvent(screen.inputLine, &release);
    }
}

void screenLineAdvance(benchmark::State& state, TypingScreen& screen) {
    for (auto _ : state) {
        state.PauseTiming();
        keepScreenWriting(screen);
        while (screen.inputLine->position() < LineLength)
            screenKey(screen, 'a');
        state.ResumeTiming();
        screenKey(screen, '\r');
    }
}

void fullRepaint(benchmark::State& state, TypingScreen& screen) {
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.grab());
}
} // namespace

int main(int argc, char** argv) {
    const PrivateRuntimeDir runtimeDir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    installFontSubstitutes();
    setUnattendedMessages(true);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile file("Test10");
    if (!file.open(QIODevice::WriteOnly) || file.write(testText().c_str()) < 0) return 1;
    file.close();
    Session session;
    session.settings.templateVisible = true;
    Windows windows(session);
    // The menu starts on its first test; the typing screen opens the one chosen.
    session.test = 10;
    TypingScreen& screen = *windows.typing;
    screen.show();
    screenKey(screen, ' ');
    if (screen.run().phase() != RunPhase::Writing) return 1;
    // The screen's benchmarks work on the screen of this program.
    const auto on = [&screen](void (*benchmark)(benchmark::State&, TypingScreen&)) {
        return [benchmark, &screen](benchmark::State& state) { benchmark(state, screen); };
    };
    benchmark::RegisterBenchmark("BM_RunAcceptedKey", runAcceptedKey);
    benchmark::RegisterBenchmark("BM_RunWrongKey", runWrongKey);
    benchmark::RegisterBenchmark("BM_RunLineAdvance", runLineAdvance);
    benchmark::RegisterBenchmark("BM_ScreenAcceptedKey", on(screenAcceptedKey));
    benchmark::RegisterBenchmark("BM_ScreenKeyEvents", on(screenKeyEvents));
    benchmark::RegisterBenchmark("BM_ScreenLineAdvance", on(screenLineAdvance));
    benchmark::RegisterBenchmark("BM_FullRepaint", on(fullRepaint))->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    screen.evaluationPanel->show();
    screen.close();
    return 0;
}
