/*
 * Builds a whole PCM wave file in memory, the sample data first and then a 44-byte RIFF header in
 * front of it, and writes it in one go.
 */
#include "support/wav.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

void writeWave(const QString& path, int rate, int channels, int bits, double seconds,
               double frequency) {
    // Frames are rounded: 8000 Hz for 0.25 s gives 2000 frames, and each frame holds the same
    // sample for every channel.
    const int frames = static_cast<int>(std::lround(rate * seconds));
    const int bytesPerSample = bits / 8;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const double v = 0.3 * std::sin(2 * std::numbers::pi * frequency * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                // Eight-bit samples are unsigned around 128: v = 0.3 gives 128 + 38 = 166. Any
                // other width writes two little-endian signed bytes.
                data.append(static_cast<char>(128 + std::lround(127 * v)));
            } else {
                const auto s = static_cast<qint16>(std::lround(32767 * v));
                data.append(static_cast<char>(s & 0xFF)).append(static_cast<char>(s >> 8));
            }
        }
    }
    auto u32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // The RIFF size counts the 36 header bytes after it plus the data. For 44100 Hz stereo 16-bit,
    // the byte rate is 176400 and the block align is 4.
    QByteArray file = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) +
                      u16(channels) + u32(rate) + u32(rate * channels * bytesPerSample) +
                      u16(channels * bytesPerSample) + u16(bits) + "data" + u32(data.size()) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
}
