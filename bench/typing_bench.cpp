// What a key costs on the typing screen: an accepted key, a wrong key and a line advance
// through the window's own handlers, and one full repaint of the window.
#include "app/windows.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/runstate.h"
#include "typing/typingscreen.h"
#include "typing/typingstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A test of many long lines, so the benchmark never reaches the evaluation.
void openTypingScreen() {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += std::string(60, 'a') + "\r\n";
    QFile f("Test10");
    f.open(QIODevice::WriteOnly);
    f.write((text + "&").c_str());
    f.close();
    TestNumber = 10;
    CurrentParagraph = 1;
    TemplateVisible = true;
    typingScreen->show();
    std::uint8_t space = ' ';
    typingScreen->JudgeKeyPress(space);
}

// A new run once the text is nearly written, so that a benchmark never reaches the end.
void keepWriting() {
    if (CurrentLine < ParagraphLines[1] - 1) return;
    typingScreen->PrepareRun();
    std::uint8_t space = ' ';
    typingScreen->JudgeKeyPress(space);
}

void judge(std::uint8_t c) {
    int key = c;
    typingScreen->JudgeKeyDown(key, 0);
    typingScreen->JudgeKeyPress(c);
    if (c != 0 && c != '\r') typingScreen->inputLine->appendChar(c);
}

void BM_AcceptedKey(benchmark::State& state) {
    for (auto _ : state) {
        if (typingScreen->inputLine->position() == 60) {
            state.PauseTiming();
            judge('\r');
            keepWriting();
            state.ResumeTiming();
        }
        judge('a');
    }
}

void BM_WrongKey(benchmark::State& state) {
    for (auto _ : state)
        judge('x');
    std::uint8_t right = static_cast<std::uint8_t>(
        TemplateLine[static_cast<std::size_t>(typingScreen->inputLine->position())]);
    judge(right);
}

void BM_LineAdvance(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        keepWriting();
        while (typingScreen->inputLine->position() < 60)
            judge('a');
        state.ResumeTiming();
        judge('\r');
    }
}

void BM_FullRepaint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(typingScreen->grab());
}
} // namespace

BENCHMARK(BM_AcceptedKey);
BENCHMARK(BM_WrongKey);
BENCHMARK(BM_LineAdvance);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    setUnattendedMessages(true);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    CreateWindows();
    openTypingScreen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    KeepInputFocus = false;
    DestroyWindows();
    return 0;
}
