// What a key costs: an accepted key, a wrong key and a line advance judged by the typing
// run alone, the same keys through the typing screen that shows them, and one full
// repaint of the screen.
#include "app/windows.h"
#include "core/typingrun.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "storage/student.h"
#include "text/testfile.h"
#include "typing/typingscreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
        run_.emplace(RunSetup{10, ReadTestParagraph(testText()), false, false},
                     RunClocks::System());
        key(' ');
    }
    void key(std::uint8_t c) {
        std::uint8_t inserted = 0;
        benchmark::DoNotOptimize(run_->keyDown(c, 0));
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

void BM_RunAcceptedKey(benchmark::State& state) {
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

void BM_RunWrongKey(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        run.key('x');
}

void BM_RunLineAdvance(benchmark::State& state) {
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
void screenKey(std::uint8_t c) {
    typingScreen->KeyDown(c, 0);
    if (const std::uint8_t inserted = typingScreen->KeyPress(c))
        typingScreen->inputLine->appendChar(inserted);
}

void keepScreenWriting() {
    if (typingScreen->run().line() < Lines - 1) return;
    typingScreen->hide();
    typingScreen->show();
    screenKey(' ');
}

void BM_ScreenAcceptedKey(benchmark::State& state) {
    for (auto _ : state) {
        if (typingScreen->inputLine->position() == LineLength) {
            state.PauseTiming();
            screenKey('\r');
            keepScreenWriting();
            state.ResumeTiming();
        }
        screenKey('a');
    }
}

void BM_ScreenLineAdvance(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        keepScreenWriting();
        while (typingScreen->inputLine->position() < LineLength)
            screenKey('a');
        state.ResumeTiming();
        screenKey('\r');
    }
}

void BM_FullRepaint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(typingScreen->grab());
}
} // namespace

BENCHMARK(BM_RunAcceptedKey);
BENCHMARK(BM_RunWrongKey);
BENCHMARK(BM_RunLineAdvance);
BENCHMARK(BM_ScreenAcceptedKey);
BENCHMARK(BM_ScreenLineAdvance);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    setUnattendedMessages(true);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    QFile file("Test10");
    if (!file.open(QIODevice::WriteOnly) || file.write(testText().c_str()) < 0) return 1;
    file.close();
    CreateWindows();
    TestNumber = 10;
    TemplateVisible = true;
    typingScreen->show();
    screenKey(' ');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    typingScreen->evaluationPanel->show();
    typingScreen->close();
    DestroyWindows();
    return 0;
}
