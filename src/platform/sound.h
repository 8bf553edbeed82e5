// Sound through one SDL2 audio device (44.1 kHz, mono, 16 bit), mixed in one callback:
// tones, a wave file played once, and the dictation player. Nothing here blocks the GUI.
// Without a device the program is silent and the player cannot open.
#pragma once

#include "platform/seam.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

// Opens the device on first use; false when there is none.
bool audioDeviceAvailable();
// A tone, asynchronous; a new tone replaces one still sounding.
void playTone(int frequencyHz, int durationMs);
// Plays a wave file once, asynchronously; a new one replaces the old. False when the file
// cannot be loaded or there is no device (then nothing sounds, nothing is reported).
bool playWaveFile(const std::string& name);
// Tests watch the tones the program asks for; the tone still sounds.
Seam<void(int frequencyHz, int durationMs)>& toneSeam();
// Closes the device (tests; the program end).
void shutdownSound();

struct PlayerTrack; // a loaded recording and its playing state

// The dictation player: a wave file, position and length in milliseconds counted from
// the samples played.
class MediaPlayer {
  public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    QString fileName; // host path of the recording

    MediaPlayer();
    ~MediaPlayer();

    // Closes a previous file first. False with the error text when it cannot open.
    bool openFile(QString& error);
    // The operations below need an open player; otherwise they fail with `error`.
    bool play(QString& error);
    bool pause(QString& error); // pauses when playing, resumes when paused
    bool stop(QString& error);
    bool seek(std::int64_t ms, QString& error);
    bool rewind(QString& error);
    bool closeFile(QString& error);
    std::int64_t position() const;
    std::int64_t length() const;
    Mode mode() const;

  private:
    bool isOpen(QString& error) const;
    std::unique_ptr<PlayerTrack> track_; // null while not open
};
