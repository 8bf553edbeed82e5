#include "core/classresults.h"

#include "core/chartable.h"
#include "core/codepage.h"
#include "core/grading.h"
#include "core/student.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
int firstTestOf(int course) {
    return course == 2 ? 10 : 1;
}
int lastTestOf(int course) {
    return course == 2 ? 30 : 20;
}

QString skippedText(SkippedLine why) {
    switch (why) {
    case SkippedLine::DateWithoutResult:
        return QStringLiteral("řádek s datem bez platného druhého řádku záznamu (přerušený "
                              "zápis), vynechán");
    case SkippedLine::DateAtEnd:
        return QStringLiteral("neúplný záznam na konci souboru (přerušený zápis), vynechán");
    case SkippedLine::ResultWithoutDate:
        return QStringLiteral("druhý řádek záznamu bez řádku s datem, vynechán");
    case SkippedLine::Unreadable:
        break;
    }
    return QStringLiteral("řádek nelze přečíst jako záznam výsledku, vynechán");
}

double markValue(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
QString dateText(const StoredResult& s) {
    return QStringLiteral("%1.%2.%3").arg(twoDigits(s.day), twoDigits(s.month)).arg(s.year);
}
QString timeText(const StoredResult& s) {
    return twoDigits(s.hour) + u':' + twoDigits(s.minute);
}
QString percentText(const StoredResult& s) {
    return QString::fromStdString(formatFixed(s.errorPercent, 3, 0));
}

} // namespace

QStringList resultFields(const ClassResult& r) {
    const StoredResult& s = r.stored;
    return {dateText(s),
            timeText(s),
            QString::number(s.test),
            QString::number(s.errors),
            percentText(s),
            QString::number(s.speed),
            QString::fromStdString(s.accuracyMarkText),
            QString::fromStdString(s.speedMarkText),
            QString::fromStdString(r.overallText)};
}

const QStringList ResultHeadings = {
    QStringLiteral("Datum"),        QStringLiteral("Čas"),
    QStringLiteral("Test"),         QStringLiteral("Chyby"),
    QStringLiteral("Chyby %"),      QStringLiteral("Čistá rychlost"),
    QStringLiteral("Zn. přesnost"), QStringLiteral("Zn. rychlost"),
    QStringLiteral("Celková zn.")};

QString countsText(const ClassStudent& student) {
    QStringList parts;
    for (int test = 1; test < static_cast<int>(student.countByTest.size()); ++test)
        if (student.countByTest[test] > 0)
            parts << QStringLiteral("test %1: %2×").arg(test).arg(student.countByTest[test]);
    return QStringLiteral("Výsledky na známku podle testů: ") +
           (parts.isEmpty() ? QStringLiteral("žádné") : parts.join(QStringLiteral(", ")));
}

QString studentTitle(const ClassStudent& student) {
    return QStringLiteral("Žák %1, kurz %2: %3 (%4)")
        .arg(student.code)
        .arg(student.course)
        .arg(toQString(student.name), student.fileName);
}

namespace {
// A field that a spreadsheet would take for a formula gets an apostrophe before it, so that
// it shows as the text it is. No figure starts so: no value in a record is negative.
QString csvField(QString text) {
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front())) text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}
} // namespace

QString ReadProblem::text() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                    : QStringLiteral("%1: %2").arg(file, what);
}

int courseOfStudentFile(const QString& fileName) {
    const auto codeAfter = [&](const QString& stem) {
        return fileName.startsWith(stem, Qt::CaseInsensitive) && fileName.size() > stem.size();
    };
    if (codeAfter(QStringLiteral("tfil2."))) return 2;
    if (codeAfter(QStringLiteral("tfil."))) return 1;
    return 0;
}

StudentFileReader::StudentFileReader(const QString& path, int course,
                                     std::vector<ReadProblem>& problems)
    : path_(path), problems_(problems) {
    student_.fileName = QFileInfo(path).fileName();
    student_.code = student_.fileName.mid(student_.fileName.indexOf(u'.') + 1);
    student_.course = course;
    const int first = firstTestOf(course), last = lastTestOf(course);
    scanner_.onSkipped = [this](int line, SkippedLine why) { report(line, skippedText(why)); };
    scanner_.onRecord = [this, course, first, last](int line, const StoredResult& stored) {
        if (stored.test < first || stored.test > last) {
            report(line, QStringLiteral("neznámé číslo testu %1 (kurz %2 má testy %3–%4), "
                                        "záznam vynechán")
                             .arg(stored.test)
                             .arg(course)
                             .arg(first)
                             .arg(last));
            return;
        }
        ClassResult result;
        result.line = line;
        result.stored = stored;
        result.overallMark =
            overallMarkOf(markValue(stored.accuracyMarkText), markValue(stored.speedMarkText));
        result.overallText = formatFixed(result.overallMark, 2, 0);
        student_.results.push_back(std::move(result));
        ++student_.countByTest[stored.test];
    };
}

void StudentFileReader::add(std::string_view bytes) {
    if (!bytes.empty()) empty_ = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        const std::size_t keep = lineNumber_ == 1 ? StudentHeaderMax : RecordLineMax;
        if (line_.size() < keep) line_.append(piece.substr(0, keep - line_.size()));
        lineLength_ += piece.size();
        if (!piece.empty()) lastWasCr_ = piece.back() == '\r';
        if (end == std::string_view::npos) break;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

// The line as the program's line reader gives it: a CR before the line end dropped, then cut
// to the length kept.
void StudentFileReader::endLine() {
    const std::size_t contentLength = lineLength_ - (lastWasCr_ ? 1 : 0);
    if (line_.size() > contentLength) line_.resize(contentLength);
    if (lineNumber_ == 1) {
        student_.name = line_.size() > 3 ? line_.substr(3) : std::string();
        convertHighBytes(student_.name);
    } else {
        scanner_.addLine(std::move(line_), lineNumber_);
    }
    line_.clear();
    lineLength_ = 0;
    lastWasCr_ = false;
    ++lineNumber_;
}

void StudentFileReader::report(int line, const QString& what) {
    if (reported_ == ReportedProblemsMax) {
        ++unreported_;
        return;
    }
    ++reported_;
    problems_.push_back({path_, line, what});
}

ClassStudent StudentFileReader::finish() {
    if (empty_) {
        report(0, QStringLiteral("soubor je prázdný, chybí záhlaví se jménem žáka"));
        return done();
    }
    if (lineLength_ > 0) endLine(); // the last line has no line end
    scanner_.finish();
    return done();
}

ClassStudent StudentFileReader::stop(const QString& why) {
    // The header is taken as far as it came; a record line cut short would only be reported
    // as damaged.
    if (lineNumber_ == 1 && lineLength_ > 0) endLine();
    scanner_.finish();
    ClassStudent student = done();
    problems_.push_back({path_, lineNumber_, why});
    return student;
}

ClassStudent StudentFileReader::done() {
    if (unreported_ > 0)
        problems_.push_back({path_, 0,
                             QStringLiteral("dalších %1 hlášení o souboru vynecháno (vypisuje "
                                            "se jen prvních %2)")
                                 .arg(unreported_)
                                 .arg(ReportedProblemsMax)});
    return std::move(student_);
}

ClassStudent readStudentResults(const QString& fileName, int course, const std::string& bytes,
                                std::vector<ReadProblem>& problems) {
    StudentFileReader reader(fileName, course, problems);
    reader.add(bytes);
    return reader.finish();
}

namespace {
// A file descriptor, closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

QString systemError(int error) {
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

// What a directory entry that is not a regular file is.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("je adresář");
    if (S_ISFIFO(mode)) return QStringLiteral("je roura (FIFO)");
    if (S_ISSOCK(mode)) return QStringLiteral("je soket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("je zařízení");
    return QStringLiteral("není obyčejný soubor");
}

QByteArray linkTarget(int folder, const QByteArray& name) {
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlinkat(folder, name.constData(), target.data(), target.size());
    return length < 0 ? QByteArray() : target.left(length);
}

// Reads one entry of the class directory named like a student file. Devices, FIFOs and the
// like are never opened, and the opened file is checked again in case the entry was replaced
// in between; O_NOFOLLOW keeps a link from being followed at all, and O_NONBLOCK keeps a FIFO
// swapped in from blocking the open.
void readEntry(int folder, const QByteArray& name, const QString& path, int course,
               std::vector<ClassStudent>& students, std::vector<ReadProblem>& problems) {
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
        return skip(QStringLiteral("nelze přečíst (%1)").arg(systemError(errno)));
    if (S_ISLNK(entry.st_mode)) return skipLink();
    if (!S_ISREG(entry.st_mode))
        return skip(kindOf(entry.st_mode) + QStringLiteral(", ne soubor žáka"));
    const Descriptor file(::openat(folder, name.constData(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid() && errno == ELOOP) return skipLink();
    if (!file.valid()) return skip(QStringLiteral("nelze přečíst (%1)").arg(systemError(errno)));
    if (::fstat(file.get(), &entry) != 0)
        return skip(QStringLiteral("nelze přečíst (%1)").arg(systemError(errno)));
    if (!S_ISREG(entry.st_mode))
        return skip(kindOf(entry.st_mode) + QStringLiteral(", ne soubor žáka"));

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
                                .arg(systemError(errno))));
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
    const int listingFd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listingFd < 0) return errno;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listingFd), ::closedir);
    if (!listing) {
        const int error = errno;
        ::close(listingFd);
        return error;
    }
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

bool readClassDirectory(const QString& dir, std::vector<ClassStudent>& students,
                        std::vector<ReadProblem>& problems, QString& error) {
    const Descriptor folder(
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<QByteArray> names;
    const int failure = folder.valid() ? listStudentFiles(folder.get(), names) : errno;
    if (failure != 0) {
        error =
            QStringLiteral("Adresář třídy %1 nelze přečíst: %2.").arg(dir, systemError(failure));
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

void writeClassTable(const std::vector<ClassStudent>& students, QTextStream& out) {
    for (const ClassStudent& student : students) {
        out << studentTitle(student) << '\n';
        if (!student.results.empty()) {
            // The widths first, then the rows made again: the table is never held whole.
            std::vector<qsizetype> width(ResultHeadings.size(), 0);
            const auto widen = [&](const QStringList& row) {
                for (qsizetype c = 0; c < row.size(); ++c)
                    width[c] = std::max(width[c], row[c].size());
            };
            widen(ResultHeadings);
            for (const ClassResult& r : student.results)
                widen(resultFields(r));
            const auto writeRow = [&](const QStringList& row) {
                out << ' ';
                // Date and time to the left, the figures to the right.
                for (qsizetype c = 0; c < row.size(); ++c)
                    out << ' '
                        << (c < 2 ? row[c].leftJustified(width[c])
                                  : row[c].rightJustified(width[c]));
                out << '\n';
            };
            writeRow(ResultHeadings);
            for (const ClassResult& r : student.results)
                writeRow(resultFields(r));
        }
        out << "  " << countsText(student) << "\n\n";
    }
}

bool writeClassCsv(const std::vector<ClassStudent>& students, QIODevice& out) {
    const auto writeRow = [&](const QStringList& fields) {
        QStringList cells;
        for (const QString& field : fields)
            cells << csvField(field);
        const QByteArray row = (cells.join(u';') + QStringLiteral("\r\n")).toUtf8();
        return out.write(row) == row.size();
    };
    QStringList headings = {QStringLiteral("Kód"), QStringLiteral("Kurz"), QStringLiteral("Jméno")};
    headings << ResultHeadings << QStringLiteral("Výsledků testu");
    if (out.write("\xEF\xBB\xBF") != 3 || !writeRow(headings)) return false;
    for (const ClassStudent& student : students) {
        const QStringList who = {student.code, QString::number(student.course),
                                 toQString(student.name)};
        if (student.results.empty() && !writeRow(who + QStringList(ResultHeadings.size() + 1)))
            return false;
        for (const ClassResult& r : student.results) {
            QStringList fields = resultFields(r);
            // Figures with a decimal comma, as a Czech spreadsheet reads them; the date keeps
            // its points.
            for (qsizetype c = 2; c < fields.size(); ++c)
                fields[c].replace(u'.', u',');
            fields << QString::number(student.countByTest[r.stored.test]);
            if (!writeRow(who + fields)) return false;
        }
    }
    return true;
}

namespace {
// Whether the directory open as `folder` is the one described by `top` or lies below it,
// found by walking up through its parents and comparing device and inode, so that no
// spelling of the path, link or second mount of the directory hides it. Nothing when a
// parent cannot be reached.
std::optional<bool> isWithin(int folder, const struct stat& top) {
    Descriptor current(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat here {};
    if (!current.valid() || ::fstat(current.get(), &here) != 0) return std::nullopt;
    for (;;) {
        if (here.st_dev == top.st_dev && here.st_ino == top.st_ino) return true;
        Descriptor parent(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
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
                          .arg(classDir, systemError(errno)));

    QByteArray path = QFile::encodeName(file);
    for (int links = 0; links <= LinksFollowedMax; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folderPath = slash < 0    ? QByteArray(".")
                                      : slash == 0 ? QByteArray("/")
                                                   : path.left(slash);
        const QByteArray name = path.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return refuse(QStringLiteral("chybí jméno souboru"));
        const Descriptor folder(::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder.valid())
            return refuse(QStringLiteral("adresář %1 nelze otevřít (%2)")
                              .arg(QFile::decodeName(folderPath), systemError(errno)));
        const std::optional<bool> inside = isWithin(folder.get(), top);
        if (!inside) return refuse(QStringLiteral("nelze ověřit, že neleží v adresáři třídy"));
        if (*inside)
            return refuse(QStringLiteral("leží v adresáři třídy; do něj se nic nezapisuje"));

        Descriptor target(
            ::openat(folder.get(), name.constData(),
                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (!target.valid() && errno == ELOOP) {
            // A link, followed by hand so that where it points is checked like the file given.
            const QByteArray link = linkTarget(folder.get(), name);
            if (link.isEmpty()) return refuse(QStringLiteral("odkaz nelze přečíst"));
            path = link.startsWith('/') ? link : folderPath + '/' + link;
            continue;
        }
        if (!target.valid()) return refuse(systemError(errno));
        struct stat opened {};
        if (::fstat(target.get(), &opened) != 0) return refuse(systemError(errno));
        if (!S_ISREG(opened.st_mode)) return refuse(kindOf(opened.st_mode));
        if (opened.st_nlink > 1)
            return refuse(QStringLiteral("soubor má další pevné odkazy (hard link), jeden z nich "
                                         "může být soubor žáka"));
        if (::ftruncate(target.get(), 0) != 0) return refuse(systemError(errno));
        if (!out.open(target.get(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            return refuse(out.errorString());
        target.release();
        return true;
    }
    return refuse(QStringLiteral("příliš mnoho symbolických odkazů za sebou"));
}
