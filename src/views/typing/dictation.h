// Dictation (course 2): a recording of the test text plays while the student writes; a
// wrong key pauses it and the next right key steps back one second and plays on.
#pragma once

#include "core/student.h"
#include "platform/sound.h"

#include <QString>

class Dictation {
  public:
    explicit Dictation(const Settings& settings) : settings_(settings) {}

    // Set by the test menu before each run: the recording's host path, empty when none was
    // found; it is then not available.
    void useRecording(const QString& path) {
        recording = path;
        available = !path.isEmpty();
    }

    // The four points where a run drives the recording, once the student switched dictation
    // on. Each acts only when sound output is on and a recording is available.
    void playFromStart();
    void pauseAtWrongKey();
    void resumeAfterRightKey();
    void stopAtEvaluation();

    MediaPlayer& player() { return player_; }

    bool available = false;
    QString recording;
    // Playback was paused by a wrong key.
    bool paused = false;

  private:
    bool on() const { return settings_.soundOutput && available; }
    // A player that failed once is not asked again during the run: the test goes on silent
    // instead of reporting the same failure at every key.
    void giveUp(const QString& error);

    const Settings& settings_;
    MediaPlayer player_;
};
