// Wave files: the error sound "chyba.wav" and the dictation recordings. Mono only.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

struct Wave {
    int rate = 22050;
    std::vector<std::int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// A RIFF file of 16-bit PCM.
std::string pcmWavBytes(const Wave& wave);
// A RIFF file of 8-bit mu-law (G.711): half the size of 16-bit PCM for speech, which the
// long dictation recordings need.
std::string muLawWavBytes(const Wave& wave);
// Reads a RIFF file of 16-bit PCM mono (what espeak-ng writes); false for anything else.
bool parsePcmWav(const QByteArray& bytes, Wave& wave);
// Halves the sample rate, with a small low-pass filter so that no alias is heard.
Wave halfRate(const Wave& wave);

// The error sound: a short falling two-tone buzz, about 150 ms at 22050 Hz.
Wave errorSound();
