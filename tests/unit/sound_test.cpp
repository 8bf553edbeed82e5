// Sound through SDL's disk driver, which writes the device's output to a file: the tests
// read back what really sounded. The driver writes one 512-sample buffer per
// SDL_DISKAUDIODELAY milliseconds, so with 1 ms the output runs about ten times faster
// than real time and the tests stay short.
#include "core/codepage.h"
#include "platform/sound.h"
#include "support/wav.h"
#include "support/workdir.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>

#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr int BufferBytes = 512 * 2;

bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(1);
    }
    return true;
}

struct Stretch {
    std::size_t start, length;
};

// Stretches of sound separated by at least `gap` silent samples.
std::vector<Stretch> soundRuns(const std::vector<qint16>& s, std::size_t gap = 200) {
    std::vector<Stretch> runs;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == 0) {
            ++i;
            continue;
        }
        Stretch run{i, 0};
        std::size_t last = i, silent = 0;
        for (; i < s.size() && silent < gap; ++i) {
            if (s[i] != 0) {
                last = i;
                silent = 0;
            } else {
                ++silent;
            }
        }
        run.length = last - run.start + 1;
        runs.push_back(run);
    }
    return runs;
}

double milliseconds(std::size_t samples) {
    return samples * 1000.0 / SampleRate;
}

// Frequency from the sign changes of a stretch of sound.
double frequencyOf(const std::vector<qint16>& s, Stretch run) {
    int changes = 0;
    int sign = 0;
    for (std::size_t i = run.start; i < run.start + run.length; ++i) {
        const int now = (s[i] > 0) - (s[i] < 0);
        if (now != 0 && sign != 0 && now != sign) ++changes;
        if (now != 0) sign = now;
    }
    return changes / 2.0 / (run.length / double(SampleRate));
}

class DiskSound : public ::testing::Test {
  protected:
    DiskSound()
        : output_(dir_.filePath("output.raw")), driver_("SDL_AUDIODRIVER", "disk"),
          file_("SDL_DISKAUDIOFILE", output_), delay_("SDL_DISKAUDIODELAY", "1") {
        shutdownSound(); // an earlier test may have opened another driver
    }
    ~DiskSound() override { shutdownSound(); }

    // Waits until the device has written `bytes` more, past what stdio still buffers.
    void waitForOutput(qint64 bytes) {
        const qint64 start = QFileInfo(output_).size();
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(output_).size() >= start + bytes + 4096; }));
    }
    // Closes the device, so the whole output is on disk, and reads it.
    std::vector<qint16> recorded() {
        shutdownSound();
        QFile f(output_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        std::vector<qint16> s(static_cast<std::size_t>(b.size()) / 2);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = qFromLittleEndian<qint16>(b.constData() + 2 * i);
        return s;
    }
    QString wave(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString output_;
    ScopedEnv driver_, file_, delay_;
};

TEST_F(DiskSound, TonesHaveTheirFrequencyAndLength) {
    ASSERT_TRUE(audioDeviceAvailable());
    const int frequencies[] = {900, 1200};
    for (const int hz : frequencies) {
        playTone(hz, 80);
        waitForOutput(80 * SampleRate / 1000 * 2 + 3 * BufferBytes);
    }
    // A new tone replaces one still sounding.
    playTone(900, 2000);
    playTone(1200, 80);
    waitForOutput(80 * SampleRate / 1000 * 2 + 3 * BufferBytes);

    const std::vector<qint16> s = recorded();
    const std::vector<Stretch> runs = soundRuns(s);
    ASSERT_EQ(runs.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(frequencies[i]);
        EXPECT_NEAR(milliseconds(runs[i].length), 80, 0.1);
        EXPECT_NEAR(frequencyOf(s, runs[i]), frequencies[i], frequencies[i] * 0.01);
    }
    // At most a few buffers of the long tone sounded before the short one took over.
    EXPECT_LT(milliseconds(runs[2].length), 80 + 5 * 11.7);
    const Stretch tail{runs[2].start + runs[2].length - 3528, 3528};
    EXPECT_NEAR(frequencyOf(s, tail), 1200, 12);
}

TEST_F(DiskSound, WaveFilePlaysOnceAndANewOneReplacesIt) {
    writeWave(wave("long.wav"), 11025, 1, 8, 2.0, 700);
    writeWave(wave("chyba.wav"), 11025, 1, 8, 0.2, 1000);
    ASSERT_TRUE(playWaveFile(wave("chyba.wav").toStdString()));
    waitForOutput(200 * SampleRate / 1000 * 2 + 3 * BufferBytes);
    ASSERT_TRUE(playWaveFile(wave("long.wav").toStdString()));
    ASSERT_TRUE(playWaveFile(wave("chyba.wav").toStdString()));
    waitForOutput(200 * SampleRate / 1000 * 2 + 3 * BufferBytes);
    EXPECT_FALSE(playWaveFile(wave("missing.wav").toStdString()));

    const std::vector<qint16> s = recorded();
    const std::vector<Stretch> runs = soundRuns(s);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(milliseconds(runs[0].length), 200, 1);
    EXPECT_NEAR(frequencyOf(s, runs[0]), 1000, 10);
    // The two-second wave was cut short by the new one. A busy machine may let a few of its
    // buffers out between the two calls, so only its whole length is ruled out.
    EXPECT_LT(milliseconds(runs[1].length), 200 + 500);
}

TEST_F(DiskSound, PlayerLengthIsExactAfterConversion) {
    struct Case {
        int rate, channels, bits;
        double seconds;
        std::int64_t lengthMs;
    };
    const Case cases[] = {{22050, 2, 16, 10.0, 10000},
                          {8000, 1, 16, 1.5, 1500},
                          {44100, 1, 16, 0.25, 250},
                          {11025, 2, 8, 3.0, 3000}};
    MediaPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        player.fileName = wave("rec.wav");
        writeWave(player.fileName, c.rate, c.channels, c.bits, c.seconds, 500);
        QString error;
        ASSERT_TRUE(player.openFile(error)) << error.toStdString();
        EXPECT_EQ(player.length(), c.lengthMs);
        EXPECT_EQ(player.position(), 0);
        EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    }
}

// Positions count the samples that really sounded: the output holds exactly the played
// stretches, and the step back of one second is exact.
TEST_F(DiskSound, PlayerPositionFollowsWhatSounded) {
    MediaPlayer player;
    player.fileName = wave("Test12.wav");
    writeWave(player.fileName, 22050, 2, 16, 10.0, 500);
    QString error;
    ASSERT_TRUE(player.openFile(error)) << error.toStdString();
    ASSERT_TRUE(player.play(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Playing);
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 2500; }));

    ASSERT_TRUE(player.pause(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Paused);
    const std::int64_t first = player.position();
    waitForOutput(2 * BufferBytes);
    EXPECT_EQ(player.position(), first); // nothing plays while paused

    ASSERT_TRUE(player.pause(error)); // resumes
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Playing);
    ASSERT_TRUE(waitUntil([&] { return player.position() >= first + 1500; }));
    ASSERT_TRUE(player.pause(error));
    const std::int64_t second = player.position();
    waitForOutput(2 * BufferBytes);

    ASSERT_TRUE(player.seek(second - 1000, error));
    EXPECT_EQ(player.position(), second - 1000);
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    ASSERT_TRUE(player.play(error));
    ASSERT_TRUE(waitUntil([&] { return player.mode() == MediaPlayer::Mode::Stopped; }));
    EXPECT_EQ(player.position(), player.length());
    EXPECT_EQ(player.length(), 10000);

    // At the end Pause does nothing and Play plays nothing.
    ASSERT_TRUE(player.pause(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    ASSERT_TRUE(player.play(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    EXPECT_EQ(player.position(), 10000);

    const std::vector<qint16> s = recorded();
    const std::vector<Stretch> runs = soundRuns(s);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(milliseconds(runs[0].length), first, 1.5);
    EXPECT_NEAR(milliseconds(runs[1].length), second - first, 2);
    EXPECT_NEAR(milliseconds(runs[2].length), 10000 - (second - 1000), 1.5);
    EXPECT_NEAR(frequencyOf(s, runs[2]), 500, 5);
}

TEST_F(DiskSound, PlayerStopRewindAndPauseToggle) {
    MediaPlayer player;
    player.fileName = wave("rec.wav");
    writeWave(player.fileName, 22050, 1, 16, 5.0, 500);
    QString error;
    ASSERT_TRUE(player.openFile(error)) << error.toStdString();
    ASSERT_TRUE(player.pause(error)); // stopped: nothing to pause
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);

    ASSERT_TRUE(player.play(error));
    ASSERT_TRUE(waitUntil([&] { return player.position() >= 300; }));
    ASSERT_TRUE(player.stop(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    const std::int64_t stopped = player.position();
    waitForOutput(2 * BufferBytes);
    EXPECT_EQ(player.position(), stopped);

    ASSERT_TRUE(player.play(error)); // from where it stopped
    ASSERT_TRUE(waitUntil([&] { return player.position() > stopped; }));
    EXPECT_LT(player.position(), stopped + 1000);
    ASSERT_TRUE(player.rewind(error));
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);

    for (std::int64_t ms = 0; ms <= 5000; ++ms) {
        ASSERT_TRUE(player.seek(ms, error));
        ASSERT_EQ(player.position(), ms);
    }
    ASSERT_TRUE(player.seek(99999, error));
    EXPECT_EQ(player.position(), 5000);
    ASSERT_TRUE(player.seek(-5, error));
    EXPECT_EQ(player.position(), 0);
    ASSERT_TRUE(player.closeFile(error));
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotOpen);
}

TEST_F(DiskSound, ClosedPlayerAndBadFilesFail) {
    MediaPlayer player;
    const QString notOpen = QString::fromUtf8("Není otevřeno žádné zařízení.");
    const std::vector<std::function<bool(QString&)>> operations = {
        [&](QString& e) { return player.play(e); },
        [&](QString& e) { return player.pause(e); },
        [&](QString& e) { return player.stop(e); },
        [&](QString& e) { return player.seek(10, e); },
        [&](QString& e) { return player.rewind(e); },
        [&](QString& e) { return player.closeFile(e); },
    };
    for (const auto& operation : operations) {
        QString error;
        EXPECT_FALSE(operation(error));
        EXPECT_EQ(error, notOpen);
    }
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotOpen);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(player.length(), 0);

    QFile garbage(wave("garbage.wav"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24);
    garbage.close();
    writeWave(wave("good.wav"), 22050, 1, 16, 1.0, 500);
    for (const char* name : {"missing.wav", "garbage.wav"}) {
        SCOPED_TRACE(name);
        player.fileName = wave("good.wav");
        QString error;
        ASSERT_TRUE(player.openFile(error));
        ASSERT_TRUE(player.play(error));
        // A failed open leaves the player closed, also when a file was open before.
        player.fileName = wave(name);
        EXPECT_FALSE(player.openFile(error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotOpen);
        EXPECT_FALSE(player.play(error));
    }
}

TEST(Sound, WithoutADeviceEverythingIsSilentAndThePlayerCannotOpen) {
    shutdownSound();
    ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    WorkDir dir;
    writeWave(dir.path() + "/rec.wav", 22050, 1, 16, 1.0, 500);
    EXPECT_FALSE(audioDeviceAvailable());
    playTone(900, 80);
    EXPECT_FALSE(playWaveFile("rec.wav"));
    MediaPlayer player;
    player.fileName = dir.path() + "/rec.wav";
    QString error;
    EXPECT_FALSE(player.openFile(error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotOpen);
    shutdownSound();
}

TEST(Sound, TheDeviceLeavesTheTerminationSignalsToTheProgram) {
    shutdownSound();
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    struct sigaction saved[2]{};
    const int numbers[] = {SIGTERM, SIGINT};
    for (int i = 0; i < 2; ++i)
        ::sigaction(numbers[i], &fallback, &saved[i]);
    ASSERT_TRUE(audioDeviceAvailable());
    // SDL would otherwise turn them into quit events that nobody reads, and a logout would
    // no longer end the program.
    for (int i = 0; i < 2; ++i) {
        struct sigaction now {};
        ::sigaction(numbers[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << numbers[i];
        ::sigaction(numbers[i], &saved[i], nullptr);
    }
    shutdownSound();
}

} // namespace
