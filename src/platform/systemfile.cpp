/*
 * Thin helpers over POSIX file calls: a move-only owner that closes its descriptor, Czech phrases
 * for errno values and for modes of non-regular files, and reading where a symbolic link points
 * relative to an open directory.
 */
#include "platform/systemfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
    // fd_ becomes -1 before the close runs, so the destructor never closes the number again, even
    // when this close fails; on an empty object ::close(-1) fails and false is returned.
    return ::close(std::exchange(fd_, -1)) == 0;
}

QString systemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění");
    case ENOENT:
        return QStringLiteral("neexistuje");
    case ENOTDIR:
        return QStringLiteral("není adresář");
    case EISDIR:
        return QStringLiteral("je adresář");
    case EIO:
        return QStringLiteral("chyba čtení nebo zápisu na disku");
    case ENOSPC:
        return QStringLiteral("disk je plný");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    default:
        return QStringLiteral("chyba %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString fileKindText(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("je adresář");
    if (S_ISFIFO(mode)) return QStringLiteral("je roura (FIFO)");
    if (S_ISSOCK(mode)) return QStringLiteral("je soket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("je zařízení");
    return QStringLiteral("není obyčejný soubor");
}

QByteArray linkTarget(int folder, const QByteArray& name) {
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlinkat(folder, name.constData(), target.data(), target.size());
    // readlinkat adds no terminating zero, so the returned length cuts the buffer; a target of
    // 4096 bytes or more comes back cut to 4096, and any error gives an empty array.
    return length < 0 ? QByteArray() : target.left(length);
}
