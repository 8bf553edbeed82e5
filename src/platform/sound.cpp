#include "platform/sound.h"

#include "platform/files.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <numbers>
#include <type_traits>
#include <vector>

// A recording in the device's format and how far it has been played.
struct PlayerTrack {
    std::vector<Sint16> samples;
    std::size_t position = 0; // samples consumed
    MediaPlayer::Mode mode = MediaPlayer::Mode::Stopped;
};

namespace {

constexpr int SampleRate = 44100;
constexpr int BufferSamples = 512;
constexpr double ToneAmplitude = 8000;

using Samples = std::vector<Sint16>;

// The SDL functions the sound uses. SDL is opened with the first sound, not linked: on
// Debian it brings some thirty libraries (PulseAudio, ALSA, codecs, Wayland) that would
// otherwise be loaded, and cost time and memory, before the first window of every run.
struct SdlAudio {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&SDL_LockAudioDevice) lockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) unlockAudioDevice = nullptr;
    decltype(&SDL_RWFromFile) rwFromFile = nullptr;
    decltype(&SDL_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&SDL_FreeWAV) freeWav = nullptr;
    decltype(&SDL_BuildAudioCVT) buildAudioCvt = nullptr;
    decltype(&SDL_ConvertAudio) convertAudio = nullptr;
    QString failure; // why SDL could not be opened; empty when it was

    SdlAudio() {
        // The library stays loaded to the end: its audio thread may still be winding down.
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = QString::fromLocal8Bit(dlerror());
            return;
        }
        const auto find = [&](auto& function, const char* name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && failure.isEmpty())
                failure = QStringLiteral("SDL: %1 chybí").arg(QLatin1String(name));
        };
        find(setHint, "SDL_SetHint");
        find(getError, "SDL_GetError");
        find(initSubSystem, "SDL_InitSubSystem");
        find(quitSubSystem, "SDL_QuitSubSystem");
        find(openAudioDevice, "SDL_OpenAudioDevice");
        find(closeAudioDevice, "SDL_CloseAudioDevice");
        find(pauseAudioDevice, "SDL_PauseAudioDevice");
        find(lockAudioDevice, "SDL_LockAudioDevice");
        find(unlockAudioDevice, "SDL_UnlockAudioDevice");
        find(rwFromFile, "SDL_RWFromFile");
        find(loadWavRw, "SDL_LoadWAV_RW");
        find(freeWav, "SDL_FreeWAV");
        find(buildAudioCvt, "SDL_BuildAudioCVT");
        find(convertAudio, "SDL_ConvertAudio");
    }
    QString error() const { return QString::fromUtf8(getError()); }
};

// Opened on the first call. Never destroyed: the mixer, a static object itself, closes
// its device through it when the program ends.
const SdlAudio& sdl() {
    static const SdlAudio& functions = *new SdlAudio;
    return functions;
}

std::int64_t samplesToMs(std::int64_t samples) {
    return samples * 1000 / SampleRate;
}

// The first sample at or after the millisecond, so that samplesToMs gives the millisecond
// back exactly.
std::int64_t msToSamples(std::int64_t ms) {
    return (ms * SampleRate + 999) / 1000;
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
        sdl().closeAudioDevice(device);
        sdl().quitSubSystem(SDL_INIT_AUDIO);
        device = 0;
    }
};

Mixer mixer;

class DeviceLock {
  public:
    DeviceLock() : device_(mixer.device) {
        if (device_) sdl().lockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) sdl().unlockAudioDevice(device_);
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
        mix[i] += static_cast<int>(ToneAmplitude * std::sin(mixer.tonePhase));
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
    const SdlAudio& sdl = ::sdl();
    if (!sdl.failure.isEmpty()) {
        mixer.failure = sdl.failure;
        return false;
    }
    // SDL would take SIGINT and SIGTERM for quit events, which this program never reads:
    // a logout would no longer end it. The program handles them itself.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) {
        mixer.failure = sdl.error();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = mixAudio;
    SDL_AudioSpec have{};
    mixer.device = sdl.openAudioDevice(nullptr, 0, &want, &have, 0);
    if (!mixer.device) {
        mixer.failure = sdl.error();
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl.pauseAudioDevice(mixer.device, 0);
    return true;
}

// Loads a wave file in the device's format, once the device is open. On failure returns
// false with SDL's reason.
bool loadWave(const QString& path, Samples& samples, QString& error) {
    const SdlAudio& sdl = ::sdl();
    SDL_AudioSpec fileFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!sdl.loadWavRw(sdl.rwFromFile(QFile::encodeName(path).constData(), "rb"), 1, &fileFormat,
                       &data, &length)) {
        error = sdl.error();
        return false;
    }
    SDL_AudioCVT cvt;
    if (sdl.buildAudioCvt(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq,
                          AUDIO_S16SYS, 1, SampleRate) < 0) {
        error = sdl.error();
        sdl.freeWav(data);
        return false;
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(data, length, buffer.begin());
    sdl.freeWav(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (sdl.convertAudio(&cvt) != 0) {
        error = sdl.error();
        return false;
    }
    const std::size_t converted = static_cast<std::size_t>(cvt.len_cvt);
    samples.resize(converted / sizeof(Sint16));
    std::copy_n(buffer.data(), samples.size() * sizeof(Sint16),
                reinterpret_cast<Uint8*>(samples.data()));
    return true;
}

} // namespace

bool audioDeviceAvailable() {
    return openDevice();
}

Seam<void(int, int)>& toneSeam() {
    static Seam<void(int, int)> toneWatch;
    return toneWatch;
}

void playTone(int frequencyHz, int durationMs) {
    if (const Seam<void(int, int)>& toneWatch = toneSeam()) toneWatch(frequencyHz, durationMs);
    if (!openDevice()) return;
    DeviceLock lock;
    mixer.tonePhase = 0;
    mixer.toneStep = 2 * std::numbers::pi * frequencyHz / SampleRate;
    mixer.toneLeft = std::int64_t{durationMs} * SampleRate / 1000;
}

bool playWaveFile(const std::string& name) {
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

void shutdownSound() {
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

bool MediaPlayer::openFile(QString& error) {
    QString ignored;
    if (track_) closeFile(ignored);
    if (!openDevice()) {
        error = mixer.failure.isEmpty() ? QString::fromUtf8("Zvukové zařízení není k dispozici.")
                                        : mixer.failure;
        return false;
    }
    auto track = std::make_unique<PlayerTrack>();
    if (!loadWave(fileName, track->samples, error)) return false;
    DeviceLock lock;
    track_ = std::move(track);
    mixer.tracks.push_back(track_.get());
    return true;
}

bool MediaPlayer::play(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    track_->mode = track_->position < track_->samples.size() ? Mode::Playing : Mode::Stopped;
    return true;
}

bool MediaPlayer::pause(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    if (track_->mode == Mode::Playing)
        track_->mode = Mode::Paused;
    else if (track_->mode == Mode::Paused)
        track_->mode = Mode::Playing;
    return true;
}

bool MediaPlayer::stop(QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    track_->mode = Mode::Stopped;
    return true;
}

// As a media device does, a seek leaves the player stopped at the new position.
bool MediaPlayer::seek(std::int64_t ms, QString& error) {
    if (!isOpen(error)) return false;
    DeviceLock lock;
    const auto total = static_cast<std::int64_t>(track_->samples.size());
    track_->position =
        static_cast<std::size_t>(std::clamp(msToSamples(ms), std::int64_t{0}, total));
    track_->mode = Mode::Stopped;
    return true;
}

bool MediaPlayer::rewind(QString& error) {
    return seek(0, error);
}

bool MediaPlayer::closeFile(QString& error) {
    if (!isOpen(error)) return false;
    {
        DeviceLock lock;
        std::erase(mixer.tracks, track_.get());
    }
    track_.reset();
    return true;
}

std::int64_t MediaPlayer::position() const {
    if (!track_) return 0;
    DeviceLock lock;
    return samplesToMs(static_cast<std::int64_t>(track_->position));
}

std::int64_t MediaPlayer::length() const {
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
    if (track_) closeFile(ignored);
}
