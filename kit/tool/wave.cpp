/*
 * Writes and reads mono RIFF WAVE files and makes the sounds stored in them. The two writers
 * encode samples and hand them to riff, which wraps them in chunks. parsePcmWav walks the chunks
 * of an existing file, and halfRate and errorSound produce Waves. Every multi-byte field is
 * little-endian through put16/put32 and get16/get32.
 */
#include "tool/wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Low byte first, as RIFF stores numbers; bits above 16 are dropped.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// The caller keeps at + 1 inside the array; parsePcmWav ensures this by clamping chunk sizes.
std::uint32_t get16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t get32(const QByteArray& b, qsizetype at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}

// RIFF header, format chunk (with the extension size for non-PCM formats), a fact chunk
// for non-PCM formats as the format requires, and the data chunk.
std::string riff(std::uint16_t formatTag, int rate, int bits, std::uint32_t frames,
                 const std::string& data) {
    // Tag 1 is PCM. Any other tag, here 7 for mu-law, also gets the extension size field and a
    // fact chunk with the frame count.
    const bool pcm = formatTag == 1;
    std::string fmt;
    put16(fmt, formatTag);
    put16(fmt, 1);
    put32(fmt, static_cast<std::uint32_t>(rate));
    // Byte rate for one channel: 22050 × 16 / 8 = 44100 for 16-bit PCM.
    put32(fmt, static_cast<std::uint32_t>(rate * bits / 8));
    put16(fmt, static_cast<std::uint32_t>(bits / 8));
    put16(fmt, static_cast<std::uint32_t>(bits));
    if (!pcm) put16(fmt, 0);

    std::string body = "WAVE";
    body += "fmt ";
    put32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    if (!pcm) {
        body += "fact";
        put32(body, 4);
        put32(body, frames);
    }
    body += "data";
    put32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    // Chunks keep even alignment: an odd data chunk gets a pad byte, while its size field keeps
    // the unpadded length.
    if (data.size() % 2) body += '\0';

    std::string out = "RIFF";
    // The RIFF size counts everything after its own field, "WAVE" included.
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

// Encodes a sample by the mu-law rule. The magnitude is clipped, biased, and split into a 3-bit
// exponent (the highest set bit from 14 down to 7) and the next four bits, then everything is
// inverted. Example: 0 becomes 132 and reaches exponent 0 with mantissa 0, giving 0xFF.
std::uint8_t muLaw(std::int16_t sample) {
    constexpr int Bias = 0x84;
    constexpr int Clip = 32635;
    int s = sample;
    const int sign = s < 0 ? 0x80 : 0;
    s = std::min(std::abs(s), Clip) + Bias;
    int exponent = 7;
    for (int mask = 0x4000; !(s & mask) && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (s >> (exponent + 3)) & 0x0F;
    return static_cast<std::uint8_t>(~(sign | exponent << 4 | mantissa));
}
} // namespace

std::string pcmWavBytes(const Wave& wave) {
    std::string data;
    data.reserve(wave.samples.size() * 2);
    // The cast to uint16 keeps the two's-complement bits, so negative samples are stored
    // correctly.
    for (const std::int16_t s : wave.samples)
        put16(data, static_cast<std::uint16_t>(s));
    return riff(1, wave.rate, 16, static_cast<std::uint32_t>(wave.samples.size()), data);
}

std::string muLawWavBytes(const Wave& wave) {
    std::string data;
    data.reserve(wave.samples.size());
    for (const std::int16_t s : wave.samples)
        data += static_cast<char>(muLaw(s));
    return riff(7, wave.rate, 8, static_cast<std::uint32_t>(wave.samples.size()), data);
}

// Accepts only a fmt chunk with tag 1, one channel and 16 bits that comes before a data chunk. A
// data chunk seen before fmt is skipped, and the walk then ends false unless another data chunk
// follows.
bool parsePcmWav(const QByteArray& bytes, Wave& wave) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
    bool formatOk = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // Clamped to the bytes left, so a truncated file reads only what is present.
        const qsizetype size = std::min<qsizetype>(get32(bytes, at + 4), bytes.size() - at - 8);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16) {
            formatOk = get16(bytes, body) == 1 && get16(bytes, body + 2) == 1 &&
                       get16(bytes, body + 14) == 16;
            wave.rate = static_cast<int>(get32(bytes, body + 4));
        } else if (id == "data" && formatOk) {
            // A trailing odd byte of the data is ignored.
            wave.samples.resize(static_cast<std::size_t>(size / 2));
            for (std::size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = static_cast<std::int16_t>(get16(bytes, body + 2 * i));
            return true;
        }
        // Skips the pad byte that follows an odd-sized chunk.
        at = body + size + (size % 2);
    }
    return false;
}

// Keeps the even samples, each smoothed with 1-2-1 weights from its neighbours; at the edges the
// centre stands in for the missing neighbour. Example: 0, 100, 200, 300 gives 25 and 200 at half
// the rate, e.g. 22050 → 11025.
Wave halfRate(const Wave& wave) {
    Wave out;
    out.rate = wave.rate / 2;
    const auto& in = wave.samples;
    const std::size_t n = in.size();
    out.samples.resize(n / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const std::size_t c = 2 * i;
        const int before = c > 0 ? in[c - 1] : in[c];
        const int after = c + 1 < n ? in[c + 1] : in[c];
        out.samples[i] = static_cast<std::int16_t>((before + 2 * in[c] + after) / 4);
    }
    return out;
}

// 0.15 × 22050 gives 3307 samples: 740 Hz for the first half, then 520 Hz. The phase is
// accumulated, so the waveform stays continuous where the pitch changes. The tone peaks below
// 1.35, so × 16000 stays within int16.
Wave errorSound() {
    Wave wave;
    constexpr double Seconds = 0.15;
    constexpr double Ramp = 0.005; // soft edges, so that the sound does not click
    const auto count = static_cast<std::size_t>(Seconds * wave.rate);
    wave.samples.resize(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / wave.rate;
        const double frequency = t < Seconds / 2 ? 740 : 520;
        phase += 2 * std::numbers::pi * frequency / wave.rate;
        // A fundamental with a third harmonic: a buzz that small speakers still play.
        const double tone = std::sin(phase) + 0.35 * std::sin(3 * phase);
        // Rises and falls linearly over 5 ms, about 110 samples, at each end.
        const double envelope = std::min({1.0, t / Ramp, (Seconds - t) / Ramp});
        wave.samples[i] = static_cast<std::int16_t>(std::lround(tone * envelope * 16000));
    }
    return wave;
}
