/*
 * Gathers the graded results of every student file in a class directory and presents them three
 * ways: a padded text table, a semicolon-separated CSV text and a PDF with one page per student.
 * ReadClassDirectory picks files by name through CourseOfStudentFile and hands each file's bytes
 * to ReadStudentResults. That function feeds the lines to a RecordScanner, keeps only records
 * whose test belongs to the file's course, and the directory reader then sorts the students.
 * FormatClassTable, FormatClassCsv and WriteClassPdf all take that sorted list and share
 * resultFields and ResultHeadings, so a column added to one must be added to the other to keep
 * headings and fields aligned. Read problems are collected, not fatal; only a missing directory or
 * a file that cannot be opened stops the reading.
 */
#include "evaluation/classresults.h"

#include "evaluation/grading.h"
#include "platform/encoding.h"
#include "storage/student.h"
#include "text/chartable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Course 2 accepts tests 10 to 30 and any other course tests 1 to 20; ReadStudentResults rejects
// records outside this range, and countByTest has 31 slots, so test 30 still fits.
int firstTestOf(int course) {
    return course == 2 ? 10 : 1;
}
int lastTestOf(int course) {
    return course == 2 ? 30 : 20;
}

// Each named SkippedLine reason has its own message; Unreadable, and any value the switch does not
// name, falls through to the generic message after the switch.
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

// Reads a stored mark text such as "1.50" as 1.5; from_chars leaves value untouched when the text
// does not start with a number, so an unreadable mark counts as 0 in the overall mark.
double markValue(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Zero-pads to two digits, so day 7 and month 3 become "07.03" in dateText.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
QString dateText(const StoredResult& s) {
    return QStringLiteral("%1.%2.%3").arg(twoDigits(s.day), twoDigits(s.month)).arg(s.year);
}
QString timeText(const StoredResult& s) {
    return twoDigits(s.hour) + u':' + twoDigits(s.minute);
}
// Three decimals, so 0.2 % shows as 0.200; the CSV later turns its point into a comma.
QString percentText(const StoredResult& s) {
    return QString::fromStdString(FormatFixed(s.errorPercent, 3, 0));
}

// The fields of one result as the table and the CSV file show them (decimal point).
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

// Same order as resultFields; the table, CSV and PDF all size and label their columns from this
// list.
const QStringList ResultHeadings = {
    QStringLiteral("Datum"),        QStringLiteral("Čas"),
    QStringLiteral("Test"),         QStringLiteral("Chyby"),
    QStringLiteral("Chyby %"),      QStringLiteral("Čistá rychlost"),
    QStringLiteral("Zn. přesnost"), QStringLiteral("Zn. rychlost"),
    QStringLiteral("Celková zn.")};

// Lists, for each test number from 1 up, how many graded results the student has, skipping zero
// counts; slot 0 is never shown. Example: two results of test 3 and one of test 5 give "test 3:
// 2×, test 5: 1×", and no results give "žádné".
QString countsText(const ClassStudent& student) {
    QStringList parts;
    for (int test = 1; test < static_cast<int>(student.countByTest.size()); ++test)
        if (student.countByTest[test] > 0)
            parts << QStringLiteral("test %1: %2×").arg(test).arg(student.countByTest[test]);
    return QStringLiteral("Výsledky na známku podle testů: ") +
           (parts.isEmpty() ? QStringLiteral("žádné") : parts.join(QStringLiteral(", ")));
}

// Used by both the text table and each PDF page, so the two name a student identically.
QString studentTitle(const ClassStudent& student) {
    return QStringLiteral("Žák %1, kurz %2: %3 (%4)")
        .arg(student.code)
        .arg(student.course)
        .arg(toQString(student.name), student.fileName);
}

// Quotes a field only when it holds the separator ';', a quote or a line break, doubling inner
// quotes: a"b becomes "a""b"; any other text passes unchanged.
QString csvField(QString text) {
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}
} // namespace

QString ReadProblem::text() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                    : QStringLiteral("%1: %2").arg(file, what);
}

// Matches the stem without regard to case and demands at least one character after it, so a bare
// "tfil." is not a student file; "tfil2.x" never starts with "tfil.", so the two checks cannot
// both match.
int CourseOfStudentFile(const QString& fileName) {
    const auto codeAfter = [&](const QString& stem) {
        return fileName.startsWith(stem, Qt::CaseInsensitive) && fileName.size() > stem.size();
    };
    if (codeAfter(QStringLiteral("tfil2."))) return 2;
    if (codeAfter(QStringLiteral("tfil."))) return 1;
    return 0;
}

ClassStudent ReadStudentResults(const QString& fileName, int course, const std::string& bytes,
                                std::vector<ReadProblem>& problems) {
    ClassStudent student;
    student.fileName = QFileInfo(fileName).fileName();
    // The code is everything after the first dot; a name without a dot gives indexOf -1, so the
    // whole name becomes the code.
    student.code = student.fileName.mid(student.fileName.indexOf(u'.') + 1);
    student.course = course;
    const auto report = [&](int line, const QString& what) {
        problems.push_back({fileName, line, what});
    };
    // An empty file still yields a student, with no name and no results, so it appears in every
    // report.
    if (bytes.empty()) {
        report(0, QStringLiteral("soubor je prázdný, chybí záhlaví se jménem žáka"));
        return student;
    }

    LineReader reader(bytes);
    // The first line is the header: its first three characters are dropped and the rest becomes
    // the name, then its high bytes are converted.
    const std::string header = reader.readLine(StudentHeaderMax);
    student.name = header.size() > 3 ? header.substr(3) : std::string();
    ConvertHighBytes(student.name);

    const int first = firstTestOf(course), last = lastTestOf(course);
    RecordScanner scanner;
    // The scanner pairs the lines itself and calls back: onSkipped for lines that form no record,
    // onRecord with the number of the record's first line for each decoded pair.
    scanner.onSkipped = [&](int line, SkippedLine why) { report(line, skippedText(why)); };
    scanner.onRecord = [&](int line, const StoredResult& stored) {
        // A test outside the course's range is reported and not counted, which also keeps
        // countByTest from being indexed past its 31 slots.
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
        // The overall mark is recomputed from the two stored mark texts by OverallMarkOf: "1.50"
        // and "2.00" go in as 1.5 and 2.0.
        result.overallMark =
            OverallMarkOf(markValue(stored.accuracyMarkText), markValue(stored.speedMarkText));
        result.overallText = FormatFixed(result.overallMark, 2, 0);
        student.results.push_back(result);
        ++student.countByTest[stored.test];
    };
    // Counting from 2 makes reported line numbers match the file as an editor shows it.
    for (int line = 2; !reader.atEnd(); ++line) // the header is line 1
        scanner.addLine(reader.readLine(RecordLineMax), line);
    // Must follow the last addLine; any record still open at the end of the file is settled and
    // reported here.
    scanner.finish();
    return student;
}

bool ReadClassDirectory(const QString& dir, std::vector<ClassStudent>& students,
                        std::vector<ReadProblem>& problems, QString& error) {
    const QDir folder(dir);
    if (!folder.exists()) {
        error = QStringLiteral("Adresář třídy %1 neexistuje.").arg(dir);
        return false;
    }
    // Files only, in name order; files not named like student files are skipped without a report.
    // A student file that cannot be opened ends the read with false, leaving the students read so
    // far in the vector.
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const int course = CourseOfStudentFile(info.fileName());
        if (course == 0) continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Soubor %1 nelze přečíst: %2")
                        .arg(info.filePath(), file.errorString());
            return false;
        }
        const QByteArray bytes = file.readAll();
        students.push_back(
            ReadStudentResults(info.filePath(), course, bytes.toStdString(), problems));
    }
    // Stable sort by code, then course: tfil.01 and tfil2.01 end up next to each other, course 1
    // first, and equal keys keep the name order of the listing.
    std::stable_sort(students.begin(), students.end(),
                     [](const ClassStudent& a, const ClassStudent& b) {
                         return std::make_pair(a.code, a.course) < std::make_pair(b.code, b.course);
                     });
    return true;
}

QString FormatClassTable(const std::vector<ClassStudent>& students) {
    QString text;
    for (const ClassStudent& student : students) {
        text += studentTitle(student) + u'\n';
        if (!student.results.empty()) {
            std::vector<QStringList> rows = {ResultHeadings};
            for (const ClassResult& r : student.results)
                rows.push_back(resultFields(r));
            // Each width is the longest text in its column, headings included, so every row lines
            // up.
            std::vector<qsizetype> width(ResultHeadings.size(), 0);
            for (const QStringList& row : rows)
                for (qsizetype c = 0; c < row.size(); ++c)
                    width[c] = std::max(width[c], row[c].size());
            for (const QStringList& row : rows) {
                // A leading space plus the space before each field gives a two-space indent,
                // matching the counts line below.
                QString line = QStringLiteral(" ");
                // Date and time to the left, the figures to the right.
                for (qsizetype c = 0; c < row.size(); ++c)
                    line += u' ' + (c < 2 ? row[c].leftJustified(width[c])
                                          : row[c].rightJustified(width[c]));
                text += line + u'\n';
            }
        }
        // Students without results still get their title and a counts line.
        text += QStringLiteral("  ") + countsText(student) + QStringLiteral("\n\n");
    }
    return text;
}

std::string FormatClassCsv(const std::vector<ClassStudent>& students) {
    // Columns are code, course and name, then the nine result columns, then how many results of
    // the same test the student has.
    QStringList headings = {QStringLiteral("Kód"), QStringLiteral("Kurz"), QStringLiteral("Jméno")};
    headings << ResultHeadings << QStringLiteral("Výsledků testu");
    QString text = headings.join(u';') + QStringLiteral("\r\n");
    for (const ClassStudent& student : students) {
        const QStringList who = {csvField(student.code), QString::number(student.course),
                                 csvField(toQString(student.name))};
        // A student without results gets one row of empty cells: ResultHeadings.size() + 1 extra
        // separators fill the nine result columns and the count column, 13 cells in all.
        if (student.results.empty())
            text +=
                who.join(u';') + QString(ResultHeadings.size() + 1, u';') + QStringLiteral("\r\n");
        for (const ClassResult& r : student.results) {
            QStringList fields = resultFields(r);
            // Figures with a decimal comma, as a Czech spreadsheet reads them; the date keeps
            // its points.
            for (qsizetype c = 2; c < fields.size(); ++c)
                fields[c].replace(u'.', u',');
            // Repeats the per-test count on each row, so every result row shows how many results
            // of its test the student has.
            fields << QString::number(student.countByTest[r.stored.test]);
            text += (who + fields).join(u';') + QStringLiteral("\r\n");
        }
    }
    // The three leading bytes are the byte order mark the header promises, so a spreadsheet reads
    // the text as UTF-8.
    return "\xEF\xBB\xBF" + text.toStdString();
}

namespace {
// Net speed (left scale), error percentage (right scale) and the test's minimum speed
// over the student's results in file order.
void drawChart(QPainter& p, const QRectF& area, const ClassStudent& student) {
    const std::vector<ClassResult>& results = student.results;
    // The scales start at 50 keystrokes and 1 % and grow to fit every result and each test's fast
    // threshold.
    int topSpeed = 50;
    double topPercent = 1;
    for (const ClassResult& r : results) {
        topSpeed = std::max({topSpeed, r.stored.speed, int(ThresholdsOfTest(r.stored.test).fast)});
        topPercent = std::max(topPercent, r.stored.errorPercent);
    }
    // The speed top rounds up to a multiple of 50 and the percent top to a whole number: a highest
    // value of 137 gives 150, a worst 2.3 % gives 3.
    topSpeed = (topSpeed + 49) / 50 * 50;
    topPercent = std::ceil(topPercent);

    const QFontMetricsF metrics(p.font());
    // Side margins are as wide as "0000 %" plus 10, room for the axis labels on both sides; the
    // top keeps two text lines for the legend.
    const double margin = metrics.horizontalAdvance(QStringLiteral("0000 %")) + 10;
    const QRectF plot = area.adjusted(margin, metrics.height() * 2, -margin, -metrics.height());
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(plot);
    // Six ticks from 0 to the top of each scale; speed labels use integer division, so a top of
    // 150 reads 0, 30, 60, 90, 120, 150.
    for (int step = 0; step <= 5; ++step) {
        const double y = plot.bottom() - plot.height() * step / 5;
        p.drawText(QRectF(area.left(), y - metrics.height() / 2, margin - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(topSpeed * step / 5));
        p.drawText(QRectF(plot.right() + 6, y - metrics.height() / 2, margin, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(topPercent * step / 5, 'f', 1) + QStringLiteral(" %"));
    }
    // Results are spread evenly by their place in the list, not by date; a single result sits in
    // the middle, which also avoids dividing by zero.
    const auto x = [&](std::size_t i) {
        return results.size() == 1
                   ? plot.center().x()
                   : plot.left() + plot.width() * double(i) / double(results.size() - 1);
    };
    const auto speedY = [&](double v) { return plot.bottom() - plot.height() * v / topSpeed; };
    const auto percentY = [&](double v) { return plot.bottom() - plot.height() * v / topPercent; };

    QPainterPath minimum, speed, percent;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const StoredResult& s = results[i].stored;
        // The minimum holds for the whole step of its result, so a change of test shows.
        const double half =
            results.size() == 1 ? plot.width() / 2 : plot.width() / double(results.size() - 1) / 2;
        // Each minimum segment reaches half the gap to its neighbours on both sides, clipped to
        // the plot, and lineTo joins consecutive segments, so a change of test shows as a vertical
        // step midway between two results.
        const double my = speedY(ThresholdsOfTest(s.test).minimum);
        const QPointF from(std::max(plot.left(), x(i) - half), my);
        if (i == 0)
            minimum.moveTo(from);
        else
            minimum.lineTo(from);
        minimum.lineTo(std::min(plot.right(), x(i) + half), my);
        const QPointF sp(x(i), speedY(s.speed)), pp(x(i), percentY(s.errorPercent));
        if (i == 0) {
            speed.moveTo(sp);
            percent.moveTo(pp);
        } else {
            speed.lineTo(sp);
            percent.lineTo(pp);
        }
    }
    // The dot radius is a fifth of the text height and the line width half of that, so markers
    // scale with the font.
    const double dot = metrics.height() / 5;
    p.setPen(QPen(Qt::darkGray, dot / 2, Qt::DashLine));
    p.drawPath(minimum);
    // Both series share the drawing loop; the flag picks which value and scale the dots use.
    const struct {
        const QPainterPath& path;
        QColor colour;
        bool speed;
    } series[] = {{speed, QColor(0, 70, 170), true}, {percent, QColor(190, 30, 30), false}};
    for (const auto& line : series) {
        p.setPen(QPen(line.colour, dot / 2));
        p.drawPath(line.path);
        p.setBrush(line.colour);
        for (std::size_t i = 0; i < results.size(); ++i)
            p.drawEllipse(QPointF(x(i), line.speed ? speedY(results[i].stored.speed)
                                                   : percentY(results[i].stored.errorPercent)),
                          dot, dot);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height() * 1.5),
               Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Čistá rychlost (úhozů za minutu, vlevo, modře), chyby v % "
                              "(vpravo, červeně), čárkovaně nejnižší rychlost testu"));
}
} // namespace

bool WriteClassPdf(const std::vector<ClassStudent>& students, const QString& fileName) {
    // An empty list returns false before the file is opened, so no file is created or truncated.
    if (students.empty()) return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // At 300 dpi, writer.width and height are in those device pixels, and all layout below derives
    // from the page and font sizes.
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Výsledky třídy"));
    QPainter p;
    if (!p.begin(&writer)) return false;
    const QRectF page(0, 0, writer.width(), writer.height());
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QFont titleFont = font;
    titleFont.setPointSize(13);
    titleFont.setBold(true);

    for (std::size_t n = 0; n < students.size(); ++n) {
        const ClassStudent& student = students[n];
        // Each student after the first starts a new page; results that do not fit are never
        // continued on another page.
        if (n > 0) writer.newPage();
        p.setFont(titleFont);
        const double titleHeight = QFontMetricsF(titleFont).height() * 1.6;
        p.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                   Qt::AlignLeft | Qt::AlignTop, studentTitle(student));
        p.setFont(font);
        const QFontMetricsF metrics(font);
        const double row = metrics.height() * 1.3;
        double y = page.top() + titleHeight;
        // The chart takes 35 % of the page height and is drawn only when there are results.
        if (!student.results.empty()) {
            const QRectF chart(page.left(), y, page.width(), page.height() * 0.35);
            drawChart(p, chart, student);
            y = chart.bottom() + row;
        }

        // The table below the chart; rows that do not fit the page are counted instead.
        const double column = page.width() / ResultHeadings.size();
        // Columns are equal shares of the page width, each cell 8 pixels narrower than its column
        // to leave a gap, with the same left and right alignment as the text table.
        const auto drawRow = [&](const QStringList& fields) {
            for (qsizetype c = 0; c < fields.size(); ++c)
                p.drawText(QRectF(page.left() + c * column, y, column - 8, row),
                           (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, fields[c]);
            y += row;
        };
        // Rows that fit below y, minus four rows kept for the heading and the lines after the
        // table, clamped at 0: 40 rows of room leave 36 results.
        const std::size_t fitting =
            static_cast<std::size_t>(std::max(0.0, (page.bottom() - y) / row - 4));
        if (!student.results.empty()) {
            p.save();
            QFont bold = font;
            bold.setBold(true);
            p.setFont(bold);
            drawRow(ResultHeadings);
            p.restore();
        }
        const std::size_t shown = std::min(student.results.size(), fitting);
        for (std::size_t i = 0; i < shown; ++i)
            drawRow(resultFields(student.results[i]));
        // The rest is only counted; the CSV carries every result.
        if (shown < student.results.size()) {
            p.drawText(QRectF(page.left(), y, page.width(), row), Qt::AlignLeft,
                       QStringLiteral("… a dalších %1 výsledků (úplný výpis je v CSV)")
                           .arg(student.results.size() - shown));
            y += row;
        }
        y += row / 2;
        p.drawText(QRectF(page.left(), y, page.width(), row * 2), Qt::AlignLeft | Qt::TextWordWrap,
                   countsText(student));
    }
    p.end();
    file.close();
    // Checked after closing, so a failure while the PDF is written out turns into false.
    return file.error() == QFileDevice::NoError;
}

bool IsInsideDirectory(const QString& file, const QString& dir) {
    // An empty canonical path means the directory does not exist, and then nothing is inside it.
    const QString folder = QFileInfo(dir).canonicalFilePath();
    if (folder.isEmpty()) return false;
    // The target may not exist yet: resolve the nearest folder of it that does.
    QString path = QFileInfo(file).absoluteFilePath();
    QString resolved;
    // Walks up from the target until some part of the path exists; the parent of a root is the
    // root itself, which stops the loop. Example: dir/new/report.pdf with no dir/new resolves to
    // dir.
    while (resolved.isEmpty() && !path.isEmpty()) {
        resolved = QFileInfo(path).canonicalFilePath();
        if (resolved.isEmpty()) {
            const QString parent = QFileInfo(path).path();
            if (parent == path) break;
            path = parent;
        }
    }
    // Both sides are canonical, so links and ".." are already resolved; the added '/' keeps a
    // sibling sharing a prefix from matching: /data/cl is not inside /data/class.
    return resolved == folder || resolved.startsWith(folder + u'/');
}
