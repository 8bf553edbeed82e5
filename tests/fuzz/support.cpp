/*
 * Holds the shared fuzz helpers. A broken check prints the condition with its place and aborts, so
 * libFuzzer keeps the input. FuzzInput hands out the input from the front and yields zeros once it
 * is used up. ScratchDir empties one folder per process and makes it the working directory for a
 * single input. LLVMFuzzerInitialize runs before any input: it answers boxes unseen, points
 * VORLEN_DRIVE_A at that folder and removes the folder at exit.
 */
#include "support.h"

#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

void FuzzCheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

std::uint8_t FuzzInput::byte() {
    return pos_ < size_ ? data_[pos_++] : 0;
}

std::uint16_t FuzzInput::number16() {
    const std::uint8_t low = byte();
    // The low byte is read in its own statement because the order of the two calls inside one
    // expression would be unspecified; bytes 0x34 0x12 give 0x1234.
    return static_cast<std::uint16_t>(low | byte() << 8);
}

std::string FuzzInput::bytes(std::size_t n) {
    // Clamping to what is left means a request past the end returns a shorter string and pos_
    // never passes size_.
    const std::size_t take = std::min(n, size_ - pos_);
    std::string out(reinterpret_cast<const char*>(data_ + pos_), take);
    pos_ += take;
    return out;
}

std::string FuzzInput::rest() {
    return bytes(size_ - pos_);
}

QString ScratchDir::path() {
    // The name depends only on the process id, so every call in one process gets the same folder.
    return QDir::tempPath() +
           QStringLiteral("/vorlen-fuzz-%1").arg(QCoreApplication::applicationPid());
}

ScratchDir::ScratchDir() : previous_(QDir::currentPath()) {
    const QDir dir(path());
    FUZZ_CHECK(dir.mkpath(QStringLiteral(".")));
    // Hidden and system entries are listed too, so nothing left by the previous input survives.
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        FUZZ_CHECK(entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                                 : QFile::remove(entry.filePath()));
    FUZZ_CHECK(QDir::setCurrent(path()));
}

ScratchDir::~ScratchDir() {
    // Restores the directory that was current at construction.
    QDir::setCurrent(previous_);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
    QFile file(path() + u'/' + QString::fromStdString(name));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size()));
}

// Called once by libFuzzer before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A box would wait for a click that never comes: every box is answered unseen (Ok, or
    // No where it asks), and the targets read what was shown through shownMessages().
    setUnattendedMessages(true);
    qputenv("VORLEN_DRIVE_A", ScratchDir::path().toLocal8Bit());
    // The folder is removed once, at process exit, not after each input.
    std::atexit([] { QDir(ScratchDir::path()).removeRecursively(); });
    return 0;
}
