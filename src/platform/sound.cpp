#include "platform/sound.h"

#include "platform/files.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// A recording in the device's format and how far it has been played.
struct PlayerTrack {
    std::vector<Sint16> samples;
    std::size_t position = 0; // samples consumed
    MediaPlayer::Mode mode = MediaPlayer::Mode::Stopped;
};

namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 512;
constexpr double kToneAmplitude = 8000;

using Samples = std::vector<Sint16>;

std::int64_t samplesToMs(std::int64_t samples) {
    return samples * 1000 / kRate;
}

// The first sample at or after the millisecond, so that samplesToMs gives the millisecond
// back exactly.
std::int64_t msToSamples(std::int64_t ms) {
    return (ms * kRate + 999) / 1000;
}

// Everything the audio callback reads. Fields marked shared are changed only while the
// device is locked, because the callback runs on SDL's audio thread.
struct Mixer {
    SDL_AudioDeviceID device = 0;
    bool tried = false; // opening was tried since the last shutdown
    QString failure;    // why there is no device

    double tonePhase = 0, toneStep = 0; // shared
    std::int64_t toneLeft = 0;          // shared: samples of the tone still to sound
    Samples wave;                       // shared
    std::size_t wavePosition = 0;       // shared
    std::vector<PlayerTrack*> tracks;   // shared: the open players
    // The callback's own buffer. A member, so that it outlives the device: the destructor
    // closes the device before the members go.
    std::vector<int> mix;

    ~Mixer() { close(); }
    void close() {
        if (!device) return;
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = 0;
    }
};

Mixer mixer;

class DeviceLock {
  public:
    DeviceLock() : device_(mixer.device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

// Adds the samples of `from` from `position` on to the mix, as many as fit; returns how many.
std::size_t mixIn(std::vector<int>& mix, const Samples& from, std::size_t position) {
    const std::size_t n = std::min(mix.size(), from.size() - std::min(position, from.size()));
    for (std::size_t i = 0; i < n; ++i)
        mix[i] += from[position + i];
    return n;
}

void SDLCALL mixAudio(void*, Uint8* stream, int len) {
    std::vector<int>& mix = mixer.mix;
    mix.assign(static_cast<std::size_t>(len) / sizeof(Sint16), 0);

    for (std::size_t i = 0; i < mix.size() && mixer.toneLeft > 0; ++i, --mixer.toneLeft) {
        mix[i] += static_cast<int>(kToneAmplitude * std::sin(mixer.tonePhase));
        mixer.tonePhase = std::fmod(mixer.tonePhase + mixer.toneStep, 2 * std::numbers::pi);
    }
    mixer.wavePosition += mixIn(mix, mixer.wave, mixer.wavePosition);
    for (PlayerTrack* track : mixer.tracks) {
        if (track->mode != MediaPlayer::Mode::Playing) continue;
        track->position += mixIn(mix, track->samples, track->position);
        if (track->position == track->samples.size()) track->mode = MediaPlayer::Mode::Stopped;
    }

    auto* out = reinterpret_cast<Sint16*>(stream);
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<Sint16>(std::clamp(mix[i], -32768, 32767));
}

bool openDevice() {
    if (mixer.device) return true;
    if (mixer.tried) return false;
    mixer.tried = true;
    // SDL would take SIGINT and SIGTERM for quit events, which this program never reads:
    // a logout would no longer end it. The program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixer.failure = QString::fromUtf8(SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = mixAudio;
    SDL_AudioSpec have{};
    mixer.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!mixer.device) {
        mixer.failure = QString::fromUtf8(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(mixer.device, 0);
    return true;
}

// Loads a wave file in the device's format. On failure returns false with SDL's reason.
bool loadWave(const QString& path, Samples& samples, QString& error) {
    SDL_AudioSpec fileFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(QFile::encodeName(path).constData(), &fileFormat, &data, &length)) {
        error = QString::fromUtf8(SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq,
                          AUDIO_S16SYS, 1, kRate) < 0) {
        error = QString::fromUtf8(SDL_GetError());
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(data, length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = QString::fromUtf8(SDL_GetError());
        return false;
    }
    const std::size_t converted = static_cast<std::size_t>(cvt.len_cvt);
    samples.resize(converted / sizeof(Sint16));
    std::copy_n(buffer.data(), samples.size() * sizeof(Sint16),
                reinterpret_cast<Uint8*>(samples.data()));
    return true;
}

} // namespace

bool AudioDeviceAvailable() {
    return openDevice();
}

namespace {
void (*toneObserver)(int, int) = nullptr;
}

void setToneObserver(void (*observer)(int frequencyHz, int durationMs)) {
    toneObserver = observer;
}

void PlayTone(int frequencyHz, int durationMs) {
    if (toneObserver) toneObserver(frequencyHz, durationMs);
    if (!openDevice()) return;
    DeviceLock lock;
    mixer.tonePhase = 0;
    mixer.toneStep = 2 * std::numbers::pi * frequencyHz / kRate;
    mixer.toneLeft = std::int64_t{durationMs} * kRate / 1000;
}

bool PlayWaveFile(const std::string& name) {
    if (!openDevice()) return false;
    Samples samples;
    QString error;
    const QString path = existingHostPath(name);
    if (path.isEmpty() || !loadWave(path, samples, error)) return false;
    {
        DeviceLock lock;
        mixer.wave.swap(samples);
        mixer.wavePosition = 0;
    }
    return true; // the previous sound is freed here, outside the lock
}

void ShutdownSound() {
    mixer.close();
    mixer.tried = false;
    mixer.failure.clear();
    mixer.toneLeft = 0;
    mixer.wave.clear();
    mixer.wavePosition = 0;
}

bool MediaPlayer::isOpen(QString& error) const {
    if (!track_) error = QString::fromUtf8("Není otevřeno žádné zařízení.");
    return track_ != nullptr;
}

bool MediaPlayer::Open(QString& error) {
    QString ignored;
    if (track_) Close(ignored);
    if (!openDevice()) {
        error = mixer.failure.isEmpty() ? QString::fromUtf8("Zvukové zařízení není k dispozici.")
                                        : mixer.failure;
        return false;
    }
    auto track = std::make_unique<PlayerTrack>();
    if (!loadWave(FileName, track->samples, error)) return false;
    DeviceLock lock;
    track_ = std::move(track);
    mixer.tracks.push_back(track_.get());
    return true;
}

bool MediaPlayer::Play(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    track_->mode = track_->position < track_->samples.size() ? Mode::Playing : Mode::Stopped;
    return true;
}

bool MediaPlayer::Pause(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    if (track_->mode == Mode::Playing)
        track_->mode = Mode::Paused;
    else if (track_->mode == Mode::Paused)
        track_->mode = Mode::Playing;
    return true;
}

bool MediaPlayer::Stop(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    track_->mode = Mode::Stopped;
    return true;
}

// As a media device does, a seek leaves the player stopped at the new position.
bool MediaPlayer::Seek(std::int64_t ms, QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    const auto total = static_cast<std::int64_t>(track_->samples.size());
    track_->position =
        static_cast<std::size_t>(std::clamp(msToSamples(ms), std::int64_t{0}, total));
    track_->mode = Mode::Stopped;
    return true;
}

bool MediaPlayer::Rewind(QString& error) {
    return Seek(0, error);
}

bool MediaPlayer::Close(QString& error) {
    if (!isOpen(error)) return false;
    {
        DeviceLock lock;
        std::erase(mixer.tracks, track_.get());
    }
    track_.reset();
    return true;
}

std::int64_t MediaPlayer::Position() const {
    if (!track_) return 0;
    DeviceLock lock;
    return samplesToMs(static_cast<std::int64_t>(track_->position));
}

std::int64_t MediaPlayer::Length() const {
    return track_ ? samplesToMs(static_cast<std::int64_t>(track_->samples.size())) : 0;
}

MediaPlayer::Mode MediaPlayer::mode() const {
    if (!track_) return Mode::NotOpen;
    DeviceLock lock;
    return track_->mode;
}

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer() {
    QString ignored;
    if (track_) Close(ignored);
}
