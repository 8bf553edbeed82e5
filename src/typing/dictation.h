// Dictation (course 2): a recording of the test text plays while the student writes; a
// wrong key pauses it and the next right key steps back one second and plays on.
#pragma once

#include <QString>

// Set by the test menu before each run: a recording was found, and its host path.
inline bool DictationAvailable = false;
inline QString DictationRecording;
// Switched with Alt S before the start.
inline bool DictationActive = false;
// Playback was paused by a wrong key.
inline bool DictationPaused = false;

// The four points where a run drives the recording. Each acts only when sound output is
// on, a recording is available and the student switched dictation on.
void StartDictation();
void PauseDictation();
void ResumeDictation();
void EndDictation();
// The player of the typing screen (tests read its position).
class MediaPlayer;
MediaPlayer& DictationPlayer();
