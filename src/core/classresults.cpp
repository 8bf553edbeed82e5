/*
 * Reads a student's result file and lays a class's results out as a text table and as a CSV file.
 * StudentFileReader takes the file's bytes through add in chunks of any size and rebuilds the
 * lines. It takes the first line as the header with the name and hands the rest to a scanner,
 * whose callbacks report skipped lines and turn each record of a known test into a ClassResult
 * with its overall mark. finish or stop ends a reading once and moves the ClassStudent out, while
 * problems go to a shared list, capped per file. resultFields gives one row in the order of
 * ResultHeadings, which both writers rely on.
 */
#include "core/classresults.h"

#include "core/chartable.h"
#include "core/codepage.h"
#include "core/courses.h"
#include "core/grading.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <utility>

namespace {
// Unreadable, and any value the switch does not name, falls through to the general message at the
// end.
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

// from_chars reads a point as the decimal sign whatever the locale, and text it cannot read leaves
// the value at 0: "1.5" gives 1.5, an empty mark gives 0.
double markValue(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// 5 gives "05"; a value with more digits is not cut.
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

// Nine fields, one for each of ResultHeadings and in the same order; the table's column widths and
// the CSV's empty row count on that.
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
    // Counting starts at test 1, so index 0 is never shown, and tests without results are left
    // out: only test 2 with three results gives "test 2: 3×".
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
    // A leading tab or CR is marked too, and a CR also forces quotes. For example, a"b;c becomes
    // "a""b;c", and =1+1 becomes '=1+1.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front())) text.prepend(u'\'');
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}
} // namespace

// The name must start, in any case, with a course's stem and a dot and have something after the
// dot. The first matching course wins, and 0 means none matched.
int courseOfStudentFile(const QString& fileName) {
    for (const Course& course : Courses) {
        const QString stem = QLatin1String(course.studentFileStem) + u'.';
        if (fileName.startsWith(stem, Qt::CaseInsensitive) && fileName.size() > stem.size())
            return course.number;
    }
    return 0;
}

StudentFileReader::StudentFileReader(const QString& path, int course, Problems& problems)
    : path_(path), problems_(problems) {
    student_.fileName = QFileInfo(path).fileName();
    // The code is whatever follows the first dot; in a name without a dot indexOf gives -1, so the
    // whole name becomes the code.
    student_.code = student_.fileName.mid(student_.fileName.indexOf(u'.') + 1);
    student_.course = course;
    const int first = courseOf(course).firstTest, last = courseOf(course).lastTest;
    scanner_.onSkipped = [this](int line, SkippedLine why) { report(line, skippedText(why)); };
    scanner_.onRecord = [this, course, first, last](int line, const StoredResult& stored) {
        // A record outside the course's test range is reported and dropped, so countByTest is only
        // indexed from first to last.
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
        // Through markValue, a mark text that cannot be read counts as 0 in the overall mark.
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
        // An empty piece leaves the flag as it was. For the chunk "ab\r" followed by "\ncd", the
        // second piece is empty, the flag stays true, and endLine cuts length 3 to 2, giving "ab".
        if (!piece.empty()) lastWasCr_ = piece.back() == '\r';
        if (end == std::string_view::npos) break;
        endLine();
        bytes.remove_prefix(end + 1);
    }
}

// The line as the program's line reader gives it: a CR before the line end dropped, then cut
// to the length kept.
void StudentFileReader::endLine() {
    // line_ is only shortened when its kept part reached the CR; a line already cut below its
    // content length stays as it is.
    const std::size_t contentLength = lineLength_ - (lastWasCr_ ? 1 : 0);
    if (line_.size() > contentLength) line_.resize(contentLength);
    if (lineNumber_ == 1) {
        // The header's first three bytes are skipped; a header of three bytes or fewer gives an
        // empty name.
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
    // Past the cap only a count is kept, and done adds one line for all of them.
    if (reported_ == ReportedProblemsMax) {
        ++unreported_;
        return;
    }
    ++reported_;
    problems_.push_back({path_, line, what});
}

ClassStudent StudentFileReader::finish() {
    // For a file with no bytes at all, the scanner is never finished and only this report is made.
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
    // The reason for stopping comes after done's summary and is not counted against the cap.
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
    // student_ is moved out, so a reader yields its result only once; both finish and stop end
    // here.
    return std::move(student_);
}

ClassStudent readStudentResults(const QString& fileName, int course, const std::string& bytes,
                                Problems& problems) {
    StudentFileReader reader(fileName, course, problems);
    reader.add(bytes);
    return reader.finish();
}

void writeClassTable(const std::vector<ClassStudent>& students, QTextStream& out) {
    for (const ClassStudent& student : students) {
        out << studentTitle(student) << '\n';
        if (!student.results.empty()) {
            // The widths first, then the rows made again: the table is never held whole.
            std::vector<qsizetype> width(ResultHeadings.size(), 0);
            // Each column is as wide as its longest text, headings included: under "Test", a 7 is
            // padded to "   7".
            const auto widen = [&](const QStringList& row) {
                for (qsizetype c = 0; c < row.size(); ++c)
                    width[c] = std::max(width[c], row[c].size());
            };
            widen(ResultHeadings);
            for (const ClassResult& r : student.results)
                widen(resultFields(r));
            const auto writeRow = [&](const QStringList& row) {
                // This space plus the one written before each field puts two spaces before the
                // first column.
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
    // A UTF-8 byte order mark goes first. Every write is checked, and a short one ends the export
    // with false.
    if (out.write("\xEF\xBB\xBF") != 3 || !writeRow(headings)) return false;
    for (const ClassStudent& student : students) {
        const QStringList who = {student.code, QString::number(student.course),
                                 toQString(student.name)};
        // A student without results still gets a row: the three identifying fields and ten empty
        // ones, as many columns as the headings.
        if (student.results.empty() && !writeRow(who + QStringList(ResultHeadings.size() + 1)))
            return false;
        for (const ClassResult& r : student.results) {
            QStringList fields = resultFields(r);
            // Figures with a decimal comma, as a Czech spreadsheet reads them; the date keeps
            // its points.
            for (qsizetype c = 2; c < fields.size(); ++c)
                fields[c].replace(u'.', u',');
            // The last column repeats how many results the student has for this row's test.
            fields << QString::number(student.countByTest[r.stored.test]);
            if (!writeRow(who + fields)) return false;
        }
    }
    return true;
}
