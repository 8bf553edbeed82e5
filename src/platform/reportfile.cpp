#include "platform/reportfile.h"

#include "platform/systemfile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Whether the directory open as `folder` is the one described by `top` or lies below it,
// found by walking up through its parents and comparing device and inode, so that no
// spelling of the path, link or second mount of the directory hides it. Nothing when a
// parent cannot be reached.
std::optional<bool> isWithin(int folder, const struct stat& top) {
    FileDescriptor current(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat here {};
    if (!current.valid() || ::fstat(current.get(), &here) != 0) return std::nullopt;
    for (;;) {
        if (here.st_dev == top.st_dev && here.st_ino == top.st_ino) return true;
        FileDescriptor parent(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (!parent.valid() || ::fstat(parent.get(), &above) != 0) return std::nullopt;
        if (above.st_dev == here.st_dev && above.st_ino == here.st_ino) return false; // the root
        current = std::move(parent);
        here = above;
    }
}

// As many links in a row as the system follows.
constexpr int LinksFollowedMax = 40;
} // namespace

bool openReportFile(const QString& file, const QString& classDir, QFile& out, QString& error) {
    const auto refuse = [&](const QString& why) {
        error = QStringLiteral("Soubor %1 nelze zapsat: %2.").arg(file, why);
        return false;
    };
    struct stat top {};
    if (::stat(QFile::encodeName(classDir).constData(), &top) != 0)
        return refuse(QStringLiteral("adresář třídy %1 nelze otevřít (%2)")
                          .arg(classDir, systemErrorText(errno)));

    QByteArray path = QFile::encodeName(file);
    for (int links = 0; links <= LinksFollowedMax; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folderPath = slash < 0    ? QByteArray(".")
                                      : slash == 0 ? QByteArray("/")
                                                   : path.left(slash);
        const QByteArray name = path.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return refuse(QStringLiteral("chybí jméno souboru"));
        const FileDescriptor folder(
            ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid())
            return refuse(QStringLiteral("adresář %1 nelze otevřít (%2)")
                              .arg(QFile::decodeName(folderPath), systemErrorText(errno)));
        const std::optional<bool> inside = isWithin(folder.get(), top);
        if (!inside) return refuse(QStringLiteral("nelze ověřit, že neleží v adresáři třídy"));
        if (*inside)
            return refuse(QStringLiteral("leží v adresáři třídy; do něj se nic nezapisuje"));

        FileDescriptor target(
            ::openat(folder.get(), name.constData(),
                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (!target.valid() && errno == ELOOP) {
            // A link, followed by hand so that where it points is checked like the file given.
            const QByteArray link = linkTarget(folder.get(), name);
            if (link.isEmpty()) return refuse(QStringLiteral("odkaz nelze přečíst"));
            path = link.startsWith('/') ? link : folderPath + '/' + link;
            continue;
        }
        if (!target.valid()) return refuse(systemErrorText(errno));
        struct stat opened {};
        if (::fstat(target.get(), &opened) != 0) return refuse(systemErrorText(errno));
        if (!S_ISREG(opened.st_mode)) return refuse(fileKindText(opened.st_mode));
        if (opened.st_nlink > 1)
            return refuse(QStringLiteral("soubor má další pevné odkazy (hard link), jeden z nich "
                                         "může být soubor žáka"));
        if (::ftruncate(target.get(), 0) != 0) return refuse(systemErrorText(errno));
        if (!out.open(target.get(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            return refuse(out.errorString());
        target.release();
        return true;
    }
    return refuse(QStringLiteral("příliš mnoho symbolických odkazů za sebou"));
}
