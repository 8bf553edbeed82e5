#include "typing/dictation.h"

#include "platform/messagebox.h"
#include "platform/sound.h"
#include "storage/student.h"

#include <cstdio>
#include <cstdlib>

namespace {
// With VORLEN_TRACE set, what the player does is told on standard error, so a run can be
// checked from outside.
void trace(const char* format, long long a = 0, long long b = 0) {
    static const bool on = std::getenv("VORLEN_TRACE") != nullptr;
    if (!on) return;
    std::fprintf(stderr, "dictation: ");
    std::fprintf(stderr, format, a, b);
    std::fprintf(stderr, "\n");
}

bool dictationOn() {
    return SoundOutput && DictationAvailable && DictationActive;
}

// A player that failed once is not asked again during the run: the test goes on silent
// instead of reporting the same failure at every key.
void giveUp(const QString& error) {
    DictationAvailable = false;
    showMessage(error, "Diktát", MsgIcon::Stop);
}
} // namespace

MediaPlayer& DictationPlayer() {
    static MediaPlayer player;
    return player;
}

void StartDictation() {
    if (!dictationOn()) return;
    QString error;
    DictationPlayer().FileName = DictationRecording;
    if (!DictationPlayer().Open(error) || !DictationPlayer().Play(error)) return giveUp(error);
    trace("start, %lld ms long", DictationPlayer().Length());
}

void PauseDictation() {
    if (!dictationOn() || DictationPaused) return;
    QString error;
    if (!DictationPlayer().Pause(error)) return giveUp(error);
    DictationPaused = true;
    trace("pause at %lld ms", DictationPlayer().Position());
}

void ResumeDictation() {
    if (!dictationOn() || !DictationPaused) return;
    MediaPlayer& player = DictationPlayer();
    QString error;
    const std::int64_t position = player.Position();
    // One second back, so the student hears again what was missed.
    if (position > 1000 && position != player.Length() && !player.Seek(position - 1000, error))
        return giveUp(error);
    if (!player.Play(error)) return giveUp(error);
    DictationPaused = false;
    trace("resume at %lld ms from %lld ms", player.Position(), position);
}

void EndDictation() {
    if (!dictationOn()) return;
    QString error;
    MediaPlayer& player = DictationPlayer();
    if (!player.Stop(error) || !player.Rewind(error) || !player.Close(error)) return giveUp(error);
    trace("end");
}
