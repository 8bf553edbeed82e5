// Wave files made for tests: a sine tone of a given length and format.
#pragma once

#include <QString>

// A PCM wave file with a sine tone in every channel, 8 or 16 bits.
void writeWave(const QString& path, int rate, int channels, int bits, double seconds,
               double frequency);
