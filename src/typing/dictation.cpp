#include "typing/dictation.h"

#include "platform/messagebox.h"
#include "platform/sound.h"
#include "storage/student.h"

namespace {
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
    if (!DictationPlayer().Open(error) || !DictationPlayer().Play(error)) giveUp(error);
}

void PauseDictation() {
    if (!dictationOn() || DictationPaused) return;
    QString error;
    if (!DictationPlayer().Pause(error)) return giveUp(error);
    DictationPaused = true;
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
}

void EndDictation() {
    if (!dictationOn()) return;
    QString error;
    MediaPlayer& player = DictationPlayer();
    if (!player.Stop(error) || !player.Rewind(error) || !player.Close(error)) giveUp(error);
}
