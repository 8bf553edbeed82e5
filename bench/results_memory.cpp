// Peak memory and time of vorlen-results over class directories with one 100 MB student
// file each: records, short lines of garbage, and one line without a line end. A student
// file is read up to StudentFileReadMax, in pieces, so the figures stay near those of a
// small class however large the file is. Prints one line per directory.
#include "core/classresults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr qint64 FileSize = 100'000'000;

// The file made of `piece` repeated after the header, to FileSize bytes.
bool writeStudentFile(const QString& path, const std::string& piece) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("01 Jana\r\n");
    std::string block;
    while (block.size() < 1'000'000)
        block += piece;
    while (file.size() < FileSize)
        file.write(block.data(), qint64(block.size()));
    return file.flush();
}

// Runs the tool as a child process; its peak resident size comes from wait4.
void measure(const char* what, const QString& classDir, const QString& outDir) {
    const QByteArray dir = QFile::encodeName(classDir);
    const QByteArray csv = QFile::encodeName(outDir + "/out.csv");
    const QByteArray pdf = QFile::encodeName(outDir + "/out.pdf");
    QElapsedTimer timer;
    timer.start();
    std::fflush(stdout); // or the child would print this process's pending output again
    const pid_t child = ::fork();
    if (child == 0) {
        // The table goes nowhere; only memory and time matter here.
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            ::_exit(127);
        ::execl(VORLEN_RESULTS_PROGRAM, "vorlen-results", dir.constData(), "--csv", csv.constData(),
                "--pdf", pdf.constData(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::printf("%-32s exit %d  peak RSS %6.1f MB  %6.2f s\n", what,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss / 1024.0,
                double(timer.elapsed()) / 1000);
}
} // namespace

int main() {
    QTemporaryDir work;
    const struct {
        const char* what;
        std::string piece; // empty: the header alone
    } classes[] = {
        {"header only (fixed cost)", ""},
        {"100 MB of records", encodeResultRecord({.day = 16,
                                                  .month = 11,
                                                  .year = 2026,
                                                  .test = 12,
                                                  .hour = 8,
                                                  .minute = 5,
                                                  .errors = 3,
                                                  .errorPercent = 0.2,
                                                  .netSpeed = 150,
                                                  .accuracyMarkText = "1.50",
                                                  .speedMarkText = "2.30"})},
        {"100 MB of short garbage lines", "not a record\r\n"},
        {"100 MB without a line end", "x"},
    };
    int n = 0;
    for (const auto& c : classes) {
        const QString classDir = work.filePath(QStringLiteral("class%1").arg(n));
        const QString outDir = work.filePath(QStringLiteral("out%1").arg(n++));
        QDir().mkpath(classDir);
        QDir().mkpath(outDir);
        const QString file = classDir + "/tfil2.01";
        if (c.piece.empty()) {
            QFile header(file);
            if (!header.open(QIODevice::WriteOnly) || header.write("01 Jana\r\n") != 9) return 1;
        } else if (!writeStudentFile(file, c.piece)) {
            return 1;
        }
        measure(c.what, classDir, outDir);
        QFile::remove(file);
    }
    return 0;
}
