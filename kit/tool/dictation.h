// The dictation recordings of course 2, "TestN.wav", spoken by espeak-ng's Czech voice
// from the test text. A student types far slower than anyone speaks, so the words are
// read slowly with a pause after each, and the pauses are chosen so that the recording
// lasts about as long as the test takes at its fair speed.
#pragma once

#include "tool/wave.h"

#include <QString>

// True when espeak-ng is found on the PATH.
bool espeakAvailable();

// Seconds the test takes at the fair speed (nominal keystrokes per minute).
double dictationSeconds(int strokes, int fairSpeed);

// Speaks the text and sets `recording`, at most half espeak-ng's rate so that the long
// recordings stay small. False with the reason when espeak-ng fails.
bool makeDictation(const QString& text, double targetSeconds, Wave& recording, QString& error);
