/*
 * Turns the program's Windows-style file names into host paths and does the program's file reads,
 * locked appends and renames on them. hostPath maps a drive letter through its VORLEN_DRIVE_
 * variable, turns backslashes into slashes and drops trailing dots. existingHostPath adds a
 * case-insensitive match for a missing last component, and every file operation here opens through
 * it. appendLocked runs open, lock, read, repair, truncate, write and fsync in that order on one
 * descriptor, and cuts the file back if any step fails. Every write goes through writeOnce, so a
 * seam installed by a test can make it fail.
 */
#include "platform/files.h"

#include "core/codepage.h"
#include "platform/messagebox.h"
#include "platform/systemfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Uses the seam when one is installed, otherwise the system write; either way a negative result
// leaves the cause in errno.
long writeOnce(int fd, const void* data, unsigned long size) {
    const Seam<long(int, const void*, unsigned long)>& writer = writeSeam();
    return writer ? writer(fd, data, size) : ::write(fd, data, size);
}

// Only ASCII letters count, so a name whose first byte belongs to a multibyte UTF-8 character is
// never taken for a drive.
bool isDriveLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Windows drops trailing dots from a file name ("tfil2." is the file "tfil2").
QString dropTrailingDots(const QString& path) {
    // With no slash, lastIndexOf gives -1, so mid(0) takes the whole path and left(0) is empty;
    // "a/tfil2.." becomes "a/tfil2".
    const qsizetype slash = path.lastIndexOf('/');
    QString name = path.mid(slash + 1);
    // Stripping dots would turn these into an empty name.
    if (name == "." || name == "..") return path;
    while (name.endsWith('.'))
        name.chop(1);
    return path.left(slash + 1) + name;
}
} // namespace

QString driveFolder(char letter) {
    // Subtracting 32 upper-cases an ASCII letter ('a' 97 becomes 'A' 65), so "a:" and "A:" read
    // the same variable VORLEN_DRIVE_A.
    const char upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    const std::string var = std::string("VORLEN_DRIVE_") + upper;
    const char* value = std::getenv(var.c_str());
    // An unset variable and one set to an empty string both count as an unmapped drive.
    return value ? QString::fromLocal8Bit(value) : QString();
}

QString hostPath(const std::string& name) {
    QString path = QString::fromUtf8(name);
    path.replace('\\', '/');
    if (name.size() >= 2 && isDriveLetter(name[0]) && name[1] == ':') {
        const QString folder = driveFolder(name[0]);
        if (folder.isEmpty()) return {};
        QString rest = path.mid(2);
        // Leading slashes are removed so that exactly one slash joins the folder and the rest.
        while (rest.startsWith('/'))
            rest.remove(0, 1);
        path = folder + (folder.endsWith('/') ? "" : "/") + rest;
    }
    path = dropTrailingDots(path);
    // Qt takes a path that starts with a colon for one of its resources; "./" keeps it a file.
    return path.startsWith(':') ? "./" + path : path;
}

QString existingHostPath(const std::string& name) {
    const QString path = hostPath(name);
    // Only a path that is mapped and missing is searched for; an empty path stays empty.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    // The first entry that matches case-insensitively wins; with no match the path comes back
    // unchanged, so the later open fails with its own errno.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                              QDir::System | QDir::NoDotAndDotDot)) {
        // Only the last component changes; QDir::filePath would return an entry that starts
        // with a colon alone, as if it named a Qt resource.
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return path.left(path.lastIndexOf('/') + 1) + entry;
    }
    return path;
}

bool fileExists(const std::string& name) {
    const QString path = existingHostPath(name);
    // A directory of that name does not count.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

namespace {
// Opens a program file name by its host path; not valid with the errno value in `error`
// (ENOENT for an unmapped drive).
FileDescriptor openHostFile(const std::string& name, int flags, int& error) {
    const QString path = existingHostPath(name);
    // An unmapped name never reaches open; O_CLOEXEC keeps the descriptor out of any child
    // process.
    FileDescriptor file(path.isEmpty() ? -1
                                       : ::open(path.toLocal8Bit().constData(), flags | O_CLOEXEC));
    if (!file.valid()) error = path.isEmpty() ? ENOENT : errno;
    return file;
}
} // namespace

bool readFileBytes(const std::string& name, std::string& data, int& error, size_t maxBytes) {
    // The buffer is emptied even when the open fails.
    data.clear();
    const FileDescriptor file = openHostFile(name, O_RDONLY, error);
    if (!file.valid()) return false;
    char buffer[65536];
    while (data.size() <= maxBytes) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    if (data.size() > maxBytes + 1) data.resize(maxBytes + 1);
    return true;
}

namespace {
// Open file description locks are honoured between processes on local disks and on NFS
// and SMB mounts; unlike process locks they belong to this descriptor alone.
bool lockWholeFile(int fd, int& error) {
    // The zeroed l_start and l_len cover the whole file, including bytes appended later.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(AppendLockWaitMs);
    // F_OFD_SETLK does not wait, so the lock is polled every 20 ms; EAGAIN or EACCES mean another
    // holder, and any other error fails at once.
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            error = errno;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // With the 5000 ms wait this comes after about 250 tries.
            error = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Reads the file up to the size it has now; a device that never ends is read as empty.
bool readWhole(int fd, std::string& content, int& error) {
    content.clear();
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    char buffer[65536];
    // The bound is the size fstat reported, so bytes added during the read are left out and a size
    // of 0 reads nothing.
    for (off_t offset = 0; offset < info.st_size;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) break;
        // Keeps the content at st_size even when the file grew between fstat and this pread.
        content.append(buffer, static_cast<size_t>(std::min<off_t>(n, info.st_size - offset)));
        offset += n;
    }
    return true;
}

bool writeAllAt(int fd, off_t offset, const std::string& data, int& error) {
    if (::lseek(fd, offset, SEEK_SET) != offset) {
        error = errno;
        return false;
    }
    size_t written = 0;
    while (written < data.size()) {
        const long n = writeOnce(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is treated as a full disk, which also keeps the loop from
        // spinning.
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool appendLocked(const std::string& name, const std::string& data, const TailRepairRule& repair,
                  int& error) {
    // Closing the descriptor releases the lock, on every path out of here.
    FileDescriptor file = openHostFile(name, O_RDWR, error);
    if (!file.valid()) return false;
    const int fd = file.get();
    std::string content;
    // The content is read only after the lock is held, so the repair and the append see the same
    // file.
    if (!lockWholeFile(fd, error) || !readWhole(fd, content, error)) return false;
    const TailRepair mend = repair(content);
    // A keep past the end is clamped, so nothing is cut and writing starts at the current end.
    const off_t kept = static_cast<off_t>(std::min(mend.keep, content.size()));
    bool ok = true;
    if (kept < static_cast<off_t>(content.size()) && ::ftruncate(fd, kept) != 0) {
        error = errno;
        ok = false;
    }
    // The repair's added text goes first, then the data, both starting at the kept length.
    ok = ok && writeAllAt(fd, kept, mend.add + data, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        // Leave no fragment behind.
        if (::ftruncate(fd, kept) == 0) ::fsync(fd);
    }
    // A failed close is reported only when every earlier step succeeded, so the first error is the
    // one kept.
    if (!file.close() && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

bool renameFile(const std::string& from, const std::string& to) {
    // Only the source gets the case-insensitive lookup; the target keeps the case it was given.
    const QString source = existingHostPath(from);
    const QString target = hostPath(to);
    // A target that exists in any letter case stops the rename, so no file is ever replaced.
    if (source.isEmpty() || target.isEmpty() || !QFileInfo::exists(source) ||
        QFileInfo::exists(existingHostPath(to)))
        return false;
    return ::rename(source.toLocal8Bit().constData(), target.toLocal8Bit().constData()) == 0;
}

QString ioErrorText(int error) {
    // For example, error 2 gives "I/O error 2".
    return QStringLiteral("I/O error %1").arg(error);
}

void reportIoError(int error, const QString& detail) {
    QString text = ioErrorText(error);
    if (!detail.isEmpty()) text += "\n\n" + detail;
    showMessage(text, QStringLiteral("Chyba"), MessageIcon::Stop);
}

Seam<long(int, const void*, unsigned long)>& writeSeam() {
    // Created on first use and empty until a test sets it.
    static Seam<long(int, const void*, unsigned long)> writer;
    return writer;
}
