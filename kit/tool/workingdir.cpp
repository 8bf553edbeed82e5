/*
 * Builds every file of a course's working directory in memory first, in a FileSet keyed by
 * relative path, and writes nothing until all sources are built without a new problem. Then it
 * creates the directories, writes the files, the keyboard picture and the error sound, and
 * optionally speaks dictations from the tests kept in BuiltTest. Problems are collected rather
 * than stopping at the first, so one run reports them all.
 */
#include "tool/workingdir.h"

#include "core/courses.h"
#include "core/grading.h"
#include "core/testtext.h"
#include "tool/classfiles.h"
#include "tool/dictation.h"
#include "tool/infofile.h"
#include "tool/picture.h"
#include "tool/schoolfiles.h"
#include "tool/testfile.h"
#include "tool/wave.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <map>

namespace {
// A built test kept for dictation: its file bytes for counting strokes and its typed text for
// speaking.
struct BuiltTest {
    int number;
    std::string bytes;
    QString typed;
};

// Every file of the working directory by its path relative to it.
using FileSet = std::map<QString, std::string>;

// The builder runs only when the read succeeded; either failure has already added its problem.
bool readAndBuild(const QString& path, Problems& problems,
                  bool (*build)(const SourceFile&, std::string&, Problems&), std::string& bytes) {
    SourceFile source;
    return readSource(path, source, problems) && build(source, bytes, problems);
}

// Each test is tried, so every missing or bad one is reported. A failed test is left out of both
// files and tests.
void buildTests(const QString& sources, const Course& course, std::vector<BuiltTest>& tests,
                FileSet& files, Problems& problems) {
    for (int n = course.firstTest; n <= course.lastTest; ++n) {
        const QString path =
            QStringLiteral("%1/course%2/tests/Test%3.txt").arg(sources).arg(course.number).arg(n);
        if (!QFile::exists(path)) {
            problems.push_back({path, 0, QStringLiteral("chybí text testu %1").arg(n)});
            continue;
        }
        SourceFile source;
        BuiltTest test{n, {}, {}};
        if (!readSource(path, source, problems) || !buildTestFile(source, test.bytes, problems))
            continue;
        test.typed = typedText(source);
        files[QString::fromStdString(testFileName(n))] = test.bytes;
        tests.push_back(std::move(test));
    }
}

// Each student's files go under the class directory. A name repeated across students overwrites
// the earlier entry in the map.
void buildClass(const QString& sources, const Course& course, FileSet& files, Problems& problems) {
    SourceFile source;
    std::vector<StudentSource> students;
    if (!readSource(sources + QStringLiteral("/class/students.txt"), source, problems) ||
        !parseClass(source, students, problems))
        return;
    for (const StudentSource& student : students)
        for (auto& [name, bytes] : studentFiles(student, course))
            files[QStringLiteral("%1/%2").arg(ClassDirName, QString::fromStdString(name))] = bytes;
}

// QSaveFile replaces the target only on commit, so a failed or short write leaves an existing file
// as it was and records a problem.
bool writeFile(const QString& path, const std::string& bytes, Problems& problems) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
            static_cast<qint64>(bytes.size()) &&
        file.commit())
        return true;
    problems.push_back({path, 0, QStringLiteral("nelze zapsat: %1").arg(file.errorString())});
    return false;
}

// A missing espeak-ng or a failed recording becomes a note, not a problem, so the build still
// succeeds. The length comes from the test's nominal strokes and its fair threshold. Example:
// 125.4 s is noted as "2 min 05 s".
void makeDictations(const Course& course, const std::vector<BuiltTest>& tests, const QDir& out,
                    QStringList& notes, Problems& problems) {
    if (!espeakAvailable()) {
        notes << QStringLiteral("espeak-ng chybí: diktáty se nevytvoří");
        return;
    }
    for (const BuiltTest& test : tests) {
        const double seconds = dictationSeconds(nominalStrokes(test.bytes),
                                                thresholdsOfTest(course, test.number).fair);
        Wave recording;
        QString error;
        const QString name = QStringLiteral("Test%1.wav").arg(test.number);
        if (!makeDictation(test.typed, seconds, recording, error)) {
            notes << QStringLiteral("%1 se nevytvoří: %2").arg(name, error);
            continue;
        }
        writeFile(out.filePath(name), muLawWavBytes(recording), problems);
        notes << QStringLiteral("%1: %2 min %3 s")
                     .arg(name)
                     .arg(static_cast<int>(recording.seconds()) / 60)
                     .arg(static_cast<int>(recording.seconds()) % 60, 2, 10, QLatin1Char('0'));
    }
}
} // namespace

bool buildWorkingDirectory(const QString& sources, const QString& output, int course,
                           const KitOptions& options, Problems& problems, QStringList& notes) {
    const Course& kit = courseOf(course);
    const std::size_t before = problems.size();
    FileSet files;
    std::vector<BuiltTest> tests;
    buildTests(sources, kit, tests, files, problems);

    SourceFile info;
    // The map entry exists even if info.txt fails to build. That is harmless, since the check
    // below returns before writing. Later insertions into the std::map leave this reference valid.
    std::string& infoBytes = files[QString::fromLatin1(kit.infoFile)];
    if (readSource(QStringLiteral("%1/course%2/info.txt").arg(sources).arg(course), info, problems))
        buildInfoFile(info, kit.firstTest, kit.lastTest, infoBytes, problems);
    readAndBuild(sources + QStringLiteral("/common/settings.txt"), problems, buildSettingsFile,
                 files[QStringLiteral("psani.dll")]);
    readAndBuild(sources + QStringLiteral("/common/zvoneni.txt"), problems, buildBellSchedule,
                 files[QStringLiteral("zvoneni")]);
    buildClass(sources, kit, files, problems);
    // Nothing is written if any source, test or class file added a problem.
    if (problems.size() != before) return false;

    const QDir out(output);
    // Creates the output directory and the class directory in one call.
    if (!out.mkpath(ClassDirName)) {
        problems.push_back({output, 0, QStringLiteral("adresář nelze vytvořit")});
        return false;
    }
    // A failed write is recorded and the remaining files are still written.
    for (const auto& [name, bytes] : files)
        writeFile(out.filePath(name), bytes, problems);
    const QString picture = out.filePath(QStringLiteral("obrklav.BMP"));
    if (!drawKeyboardPicture().save(picture, "BMP"))
        problems.push_back({picture, 0, QStringLiteral("obrázek nelze zapsat")});
    writeFile(out.filePath(QStringLiteral("chyba.wav")), pcmWavBytes(errorSound()), problems);
    if (kit.hasDictation && options.dictation) makeDictations(kit, tests, out, notes, problems);
    // True only when no write, picture or dictation problem was added either.
    return problems.size() == before;
}
