// What a key costs on the typing screen: an accepted key, a wrong key and a line advance
// through the window's own handlers, and one full repaint of the window.
#include "app/windows.h"
#include "core/session.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "text/testtext.h"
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
void openTypingScreen(Session& session, TypingScreen& typing) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += std::string(60, 'a') + "\r\n";
    QFile f("Test10");
    f.open(QIODevice::WriteOnly);
    f.write((text + "&").c_str());
    f.close();
    session.test = 10;
    session.settings.templateVisible = true;
    typing.show();
    std::uint8_t space = ' ';
    typing.JudgeKeyPress(space);
}

// A new run once the text is nearly written, so that a benchmark never reaches the end.
void keepWriting(TypingScreen& typing) {
    if (CurrentLine < ParagraphLines[1] - 1) return;
    typing.PrepareRun();
    std::uint8_t space = ' ';
    typing.JudgeKeyPress(space);
}

void judge(TypingScreen& typing, std::uint8_t c) {
    int key = c;
    typing.JudgeKeyDown(key, 0);
    typing.JudgeKeyPress(c);
    if (c != 0 && c != '\r') typing.inputLine->appendChar(c);
}

void AcceptedKey(benchmark::State& state, TypingScreen& typing) {
    for (auto _ : state) {
        if (typing.inputLine->position() == 60) {
            state.PauseTiming();
            judge(typing, '\r');
            keepWriting(typing);
            state.ResumeTiming();
        }
        judge(typing, 'a');
    }
}

void WrongKey(benchmark::State& state, TypingScreen& typing) {
    for (auto _ : state)
        judge(typing, 'x');
    std::uint8_t right = static_cast<std::uint8_t>(
        TemplateLine[static_cast<std::size_t>(typing.inputLine->position())]);
    judge(typing, right);
}

void LineAdvance(benchmark::State& state, TypingScreen& typing) {
    for (auto _ : state) {
        state.PauseTiming();
        keepWriting(typing);
        while (typing.inputLine->position() < 60)
            judge(typing, 'a');
        state.ResumeTiming();
        judge(typing, '\r');
    }
}

void FullRepaint(benchmark::State& state, TypingScreen& typing) {
    for (auto _ : state)
        benchmark::DoNotOptimize(typing.grab());
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    setUnattendedMessages(true);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    Session session;
    Windows windows(session);
    TypingScreen& typing = *windows.typing;
    openTypingScreen(session, typing);
    const auto on = [&typing](void (*benchmark)(benchmark::State&, TypingScreen&)) {
        return [benchmark, &typing](benchmark::State& state) { benchmark(state, typing); };
    };
    benchmark::RegisterBenchmark("BM_AcceptedKey", on(AcceptedKey));
    benchmark::RegisterBenchmark("BM_WrongKey", on(WrongKey));
    benchmark::RegisterBenchmark("BM_LineAdvance", on(LineAdvance));
    benchmark::RegisterBenchmark("BM_FullRepaint", on(FullRepaint))->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    KeepInputFocus = false;
    return 0;
}
