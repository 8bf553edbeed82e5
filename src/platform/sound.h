// Sound through one SDL2 audio device (44.1 kHz, mono, 16 bit), mixed in one callback:
// tones, a wave file played once, and the dictation player. Nothing here blocks the GUI.
// Without a device the program is silent and the player cannot open.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

// Opens the device on first use; false when there is none.
bool AudioDeviceAvailable();
// A tone, asynchronous; a new tone replaces one still sounding.
void PlayTone(int frequencyHz, int durationMs);
// Plays a wave file once, asynchronously; a new one replaces the old. False when the file
// cannot be loaded or there is no device (then nothing sounds, nothing is reported).
bool PlayWaveFile(const std::string& name);
// Closes the device (tests; the program end).
void ShutdownSound();

struct PlayerTrack; // a loaded recording and its playing state

// The dictation player: a wave file, position and length in milliseconds counted from
// the samples played.
class MediaPlayer {
  public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    QString FileName; // host path of the recording

    MediaPlayer();
    ~MediaPlayer();

    // Closes a previous file first. False with the error text when it cannot open.
    bool Open(QString& error);
    // The operations below need an open player; otherwise they fail with `error`.
    bool Play(QString& error);
    bool Pause(QString& error); // pauses when playing, resumes when paused
    bool Stop(QString& error);
    bool Seek(std::int64_t ms, QString& error);
    bool Rewind(QString& error);
    bool Close(QString& error);
    std::int64_t Position() const;
    std::int64_t Length() const;
    Mode mode() const;

  private:
    bool isOpen(QString& error) const;
    std::unique_ptr<PlayerTrack> track_; // null while not open
};
