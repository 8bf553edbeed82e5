/*
 * Produces a dictation recording by running espeak-ng three times on a temporary text file. The
 * first two runs use fixed word gaps to measure how the length grows with the gap, and the third
 * uses the gap that should give the target length. Each run writes the same WAV path, and speak
 * parses it back into a Wave.
 */
#include "tool/dictation.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {
const QString Espeak = QStringLiteral("espeak-ng");
constexpr int WordsPerMinute = 90; // slow and clear
constexpr int CalibrationGap = 100;
constexpr int TimeoutMs = 120000;

// One espeak-ng run with the given pause between words (in espeak-ng's units).
bool speak(const QString& textFile, const QString& wavFile, int wordGap, Wave& wave,
           QString& error) {
    QProcess process;
    process.start(Espeak,
                  {QStringLiteral("-v"), QStringLiteral("cs"), QStringLiteral("-s"),
                   QString::number(WordsPerMinute), QStringLiteral("-g"), QString::number(wordGap),
                   QStringLiteral("-w"), wavFile, QStringLiteral("-f"), textFile});
    // A run fails when it times out after two minutes, crashes or exits nonzero; the message
    // carries Qt's process error and espeak-ng's stderr.
    if (!process.waitForFinished(TimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error =
            QStringLiteral("espeak-ng selhal: %1 %2")
                .arg(process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    QFile file(wavFile);
    wave = Wave{};
    if (!file.open(QIODevice::ReadOnly) || !parsePcmWav(file.readAll(), wave)) {
        error = QStringLiteral("espeak-ng nezapsal čitelný zvuk");
        return false;
    }
    return true;
}
} // namespace

bool espeakAvailable() {
    return !QStandardPaths::findExecutable(Espeak).isEmpty();
}

// For example, 300 strokes at a fair speed of 150 per minute give 120 seconds; a speed that is not
// positive gives 0.
double dictationSeconds(int strokes, int fairSpeed) {
    return fairSpeed > 0 ? 60.0 * strokes / fairSpeed : 0;
}

bool makeDictation(const QString& text, double targetSeconds, Wave& recording, QString& error) {
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("text.txt"));
    const QString wavFile = dir.filePath(QStringLiteral("speech.wav"));
    QFile file(textFile);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
        error = QStringLiteral("nelze zapsat dočasný soubor");
        return false;
    }
    file.close();
    // The length grows with the word gap in a straight line: two runs measure it, the
    // third speaks with the gap that gives the wanted length.
    Wave plain;
    Wave spaced;
    if (!speak(textFile, wavFile, 0, plain, error) ||
        !speak(textFile, wavFile, CalibrationGap, spaced, error))
        return false;
    // Seconds added per gap unit. For example, plain 20 s and spaced 40 s give 0.2, so a target of
    // 120 s needs a gap of (120 - 20) / 0.2 = 500. A target shorter than the plain speech, or a
    // gap that adds no length, leaves the gap at 0.
    const double perGap = (spaced.seconds() - plain.seconds()) / CalibrationGap;
    const int gap =
        perGap > 0
            ? static_cast<int>(std::lround(std::max(0.0, targetSeconds - plain.seconds()) / perGap))
            : 0;
    Wave speech;
    if (!speak(textFile, wavFile, gap, speech, error)) return false;
    recording = speech.rate >= 22050 ? halfRate(speech) : speech;
    return true;
}
