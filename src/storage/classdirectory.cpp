#include "storage/classdirectory.h"

#include "platform/systemfile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// Reads one entry of the class directory named like a student file. Devices, FIFOs and the
// like are never opened, and the opened file is checked again in case the entry was replaced
// in between; O_NOFOLLOW keeps a link from being followed at all, and O_NONBLOCK keeps a FIFO
// swapped in from blocking the open.
void readEntry(int folder, const QByteArray& name, const QString& path, int course,
               std::vector<ClassStudent>& students, Problems& problems) {
    const auto skip = [&](const QString& why) {
        problems.push_back({path, 0, why + QStringLiteral("; vynechán")});
    };
    // Links are not read even when they point to a student file in the class directory:
    // that file is read under its own name, and a link pointing out of the directory
    // leads to something that is not the class's.
    const auto skipLink = [&] {
        skip(QStringLiteral("je symbolický odkaz na %1, odkazy se nečtou")
                 .arg(QFile::decodeName(linkTarget(folder, name))));
    };
    struct stat entry {};
    if (::fstatat(folder, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return skip(QStringLiteral("nelze přečíst (%1)").arg(systemErrorText(errno)));
    if (S_ISLNK(entry.st_mode)) return skipLink();
    if (!S_ISREG(entry.st_mode))
        return skip(fileKindText(entry.st_mode) + QStringLiteral(", ne soubor žáka"));
    const FileDescriptor file(::openat(folder, name.constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid() && errno == ELOOP) return skipLink();
    if (!file.valid())
        return skip(QStringLiteral("nelze přečíst (%1)").arg(systemErrorText(errno)));
    if (::fstat(file.get(), &entry) != 0)
        return skip(QStringLiteral("nelze přečíst (%1)").arg(systemErrorText(errno)));
    if (!S_ISREG(entry.st_mode))
        return skip(fileKindText(entry.st_mode) + QStringLiteral(", ne soubor žáka"));

    StudentFileReader reader(path, course, problems);
    std::vector<char> buffer(64 * 1024);
    std::size_t total = 0;
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            students.push_back(
                reader.stop(QStringLiteral("čtení selhalo (%1); tento řádek a zbytek souboru "
                                           "se nečtou")
                                .arg(systemErrorText(errno))));
            return;
        }
        if (count == 0) break;
        const std::size_t room = StudentFileReadMax - total;
        if (static_cast<std::size_t>(count) > room) {
            reader.add({buffer.data(), room});
            students.push_back(reader.stop(QStringLiteral("soubor je větší než %1 MiB; tento "
                                                          "řádek a zbytek souboru se nečtou")
                                               .arg(StudentFileReadMax / (1024 * 1024))));
            return;
        }
        reader.add({buffer.data(), static_cast<std::size_t>(count)});
        total += static_cast<std::size_t>(count);
    }
    students.push_back(reader.finish());
}

// The names in the class directory that are named like student files, in byte order; the
// errno value of a failed listing.
int listStudentFiles(int folder, std::vector<QByteArray>& names) {
    FileDescriptor listingFd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!listingFd.valid()) return errno;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listingFd.get()), ::closedir);
    if (!listing) return errno;
    listingFd.release(); // closed with the listing
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr) break;
        const QByteArray name(entry->d_name);
        if (courseOfStudentFile(QFile::decodeName(name)) != 0) names.push_back(name);
    }
    const int error = errno;
    std::sort(names.begin(), names.end());
    return error;
}
} // namespace

bool readClassDirectory(const QString& dir, std::vector<ClassStudent>& students, Problems& problems,
                        QString& error) {
    const FileDescriptor folder(
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<QByteArray> names;
    const int failure = folder.valid() ? listStudentFiles(folder.get(), names) : errno;
    if (failure != 0) {
        error = QStringLiteral("Adresář třídy %1 nelze přečíst: %2.")
                    .arg(dir, systemErrorText(failure));
        return false;
    }
    const QDir folderPath(dir);
    for (const QByteArray& name : names) {
        const QString fileName = QFile::decodeName(name);
        readEntry(folder.get(), name, folderPath.filePath(fileName), courseOfStudentFile(fileName),
                  students, problems);
    }
    std::stable_sort(students.begin(), students.end(),
                     [](const ClassStudent& a, const ClassStudent& b) {
                         return std::make_pair(a.code, a.course) < std::make_pair(b.code, b.course);
                     });
    return true;
}
