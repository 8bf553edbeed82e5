// The class results: student files of both courses read back record by record, damage
// reported with file and line while the rest is still read, and the table, CSV and PDF
// forms of what was read.
#include "core/classresults.h"
#include "platform/reportfile.h"
#include "reports/classpdf.h"
#include "storage/classdirectory.h"

#include "core/chartable.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/grading.h"
#include "core/student.h"
#include "support/workdir.h"
#include "tool/classfiles.h"
#include "tool/workingdir.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>

namespace {
// The kit's sources, found two levels above the test data directory and cleaned so that no ".." is
// left in the path.
const QString KitSources = QDir::cleanPath(QStringLiteral(VORLEN_TEST_DATA "/../../kit"));

// Month 11, year 2026 and time 08:05 are fixed, so every record made here shows dates such as
// 16.11.2026 08:05 in the expected table.
ResultRecord record(int test, int day, int errors, double percent, double speed,
                    const std::string& accuracy, const std::string& speedMark) {
    ResultRecord r;
    r.day = day;
    r.month = 11;
    r.year = 2026;
    r.test = test;
    r.hour = 8;
    r.minute = 5;
    r.errors = errors;
    r.errorPercent = percent;
    r.netSpeed = speed;
    r.accuracyMarkText = accuracy;
    r.speedMarkText = speedMark;
    return r;
}

// Header "01 Jana Nováková" in the Kamenicky code page (á is 0xA0).
const std::string Header = "01 Jana Nov\xA0kov\xA0\r\n";
// Three valid records, at tests 10, 12 and 25 on days 16, 17 and 18. Test 25 lies outside course
// 1, which the course-1 case relies on.
const std::string RecordA = encodeResultRecord(record(10, 16, 3, 0.2, 150, "1.50", "2.30"));
const std::string RecordB = encodeResultRecord(record(12, 17, 10, 1.0, 90, "4.50", "3.57"));
const std::string RecordC = encodeResultRecord(record(25, 18, 4, 0.211, 186, "1.54", "2.75"));

// RecordA with one value changed to one the program never writes.
std::string impossible(void (*change)(ResultRecord&)) {
    // Starts from RecordA's values, so only the changed field makes the record impossible.
    ResultRecord r = record(10, 16, 3, 0.2, 150, "1.50", "2.30");
    change(r);
    return encodeResultRecord(r);
}

std::string lf(std::string text) {
    // Every CR is removed, not only those before LF, so CR LF line ends become LF ones.
    std::erase(text, '\r');
    return text;
}
std::string firstLine(const std::string& encoded) {
    // The line end is kept. A text without '\n' gives an empty string, because npos + 1 wraps to
    // 0.
    return encoded.substr(0, encoded.find('\n') + 1);
}

std::vector<int> testsOf(const ClassStudent& s) {
    // Test numbers in the order the results were read, with duplicates kept.
    std::vector<int> tests;
    for (const ClassResult& r : s.results)
        tests.push_back(r.stored.test);
    return tests;
}

// The problems of one file as "line: start of the text".
std::vector<std::string> problemLines(const Problems& problems) {
    std::vector<std::string> lines;
    for (const Problem& p : problems)
        lines.push_back(p.text().toStdString());
    return lines;
}

// Fields of a CSV text: ';' separated, quoted fields with doubled quotes, CR LF rows.
std::vector<QStringList> parseCsv(const QString& text) {
    // Rows end only at CR LF outside quotes; a lone CR or LF, and anything inside quotes, stays in
    // the field. For a;"b;""c"""\r\n the row is {a, b;"c"}: each doubled quote gives one quote,
    // and the last quote closes the field.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, and the second quote is
            // skipped.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text that does not end with CR LF leaves a field or row pending and fails this check; empty
    // text gives no rows and passes.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "last row without CR LF";
    return rows;
}

QString tableText(const std::vector<ClassStudent>& students) {
    QString text;
    QTextStream out(&text);
    writeClassTable(students, out);
    // QTextStream buffers, so it must be flushed before the string holds the table.
    out.flush();
    return text;
}

std::string csvText(const std::vector<ClassStudent>& students) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeClassCsv(students, buffer));
    // The raw bytes, byte order mark included; callers strip its three bytes before parsing.
    return buffer.data().toStdString();
}

int pdfPages(const QByteArray& pdf) {
    // The 11-character needle also matches "/Type /Pages", so the character at at + 11 tells the
    // page tree apart from real pages.
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++pages;
    return pages;
}
} // namespace

TEST(ClassResults, DamagedFilesAreReportedByLineAndReadPastTheDamage) {
    const struct {
        const char* what;
        int course;
        std::string bytes;
        std::vector<int> tests;
        std::vector<std::string> problems;
    } cases[] = {
        {"CR LF", 2, Header + RecordA + RecordB, {10, 12}, {}},
        {"LF", 2, lf(Header + RecordA + RecordB), {10, 12}, {}},
        {"header only", 2, Header, {}, {}},
        {"header without line end", 1, "03 Petr", {}, {}},
        {"empty file", 2, "", {}, {"f: soubor je prázdný, chybí záhlaví se jménem žáka"}},
        {"date line of an interrupted record in the middle",
         2,
         Header + RecordA + firstLine(RecordB) + RecordC,
         {10, 25},
         {"f:4: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán"}},
        {"record cut inside its second line, LF",
         2,
         lf(Header + RecordA + RecordB.substr(0, 16) + "\n" + RecordC),
         {10, 25},
         {"f:4: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:5: řádek nelze přečíst jako záznam výsledku, vynechán"}},
        {"second line without its date",
         2,
         Header + RecordA + RecordB.substr(RecordB.find('\n') + 1) + RecordC,
         {10, 25},
         {"f:4: druhý řádek záznamu bez řádku s datem, vynechán"}},
        {"interrupted record at the end",
         2,
         Header + RecordA + firstLine(RecordB),
         {10},
         {"f:4: neúplný záznam na konci souboru (přerušený zápis), vynechán"}},
        {"unknown test numbers",
         2,
         Header + encodeResultRecord(record(45, 1, 0, 0, 100, "1.00", "1.00")) + RecordA +
             encodeResultRecord(record(5, 1, 0, 0, 100, "1.00", "1.00")),
         {10},
         {"f:2: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:3: řádek nelze přečíst jako záznam výsledku, vynechán",
          "f:6: neznámé číslo testu 5 (kurz 2 má testy 10–30), záznam vynechán"}},
        {"impossible date, time and mark",
         2,
         Header + RecordA + impossible([](ResultRecord& r) { r.day = 31; }) + RecordB +
             impossible([](ResultRecord& r) { r.hour = 24; }) +
             impossible([](ResultRecord& r) { r.speedMarkText = "6.00"; }) + RecordC,
         {10, 12, 25},
         {"f:4: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:5: druhý řádek záznamu bez řádku s datem, vynechán",
          "f:8: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:9: řádek nelze přečíst jako záznam výsledku, vynechán",
          "f:10: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:11: řádek nelze přečíst jako záznam výsledku, vynechán"}},
        {"course 1 ends with test 20",
         1,
         Header + RecordA + RecordC + encodeResultRecord(record(0, 1, 0, 0, 100, "1.00", "1.00")),
         {10},
         {"f:4: neznámé číslo testu 25 (kurz 1 má testy 1–20), záznam vynechán",
          "f:6: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:7: řádek nelze přečíst jako záznam výsledku, vynechán"}},
    };
    // Each case also checks that the per-test counts add up to the results read, so a skipped
    // record is counted under no test.
    for (const auto& c : cases) {
        Problems problems;
        const ClassStudent s = readStudentResults(QStringLiteral("f"), c.course, c.bytes, problems);
        EXPECT_EQ(testsOf(s), c.tests) << c.what;
        EXPECT_EQ(problemLines(problems), c.problems) << c.what;
        int counted = 0;
        for (const int n : s.countByTest)
            counted += n;
        EXPECT_EQ(counted, static_cast<int>(c.tests.size())) << c.what;
    }
}

// Two files go into one table: course 2 with RecordA twice around RecordB, and a course 1 file
// with only a header, which still gets its block with no results. RecordA counts twice for test
// 10.
TEST(ClassResults, TableShowsNameFromTheDosCodePageAndTheOverallMark) {
    Problems problems;
    const std::vector<ClassStudent> students = {
        readStudentResults(QStringLiteral("tfil2.01"), 2, Header + RecordA + RecordB + RecordA,
                           problems),
        readStudentResults(QStringLiteral("tfil.03"), 1, "03 Petr Dvo\xA9\xA0k\r\n", problems)};
    ASSERT_TRUE(problems.empty());
    // Overall 0.66 * 2.30 + 0.34 * 1.50 = 2.028 and 0.66 * 4.50 + 0.34 * 3.57 = 4.1838.
    EXPECT_EQ(tableText(students).toStdString(),
              "Žák 01, kurz 2: Jana Nováková (tfil2.01)\n"
              "  Datum      Čas   Test Chyby Chyby % Čistá rychlost Zn. přesnost Zn. rychlost "
              "Celková zn.\n"
              "  16.11.2026 08:05   10     3   0.200            150         1.50         2.30 "
              "       2.03\n"
              "  17.11.2026 08:05   12    10   1.000             90         4.50         3.57 "
              "       4.18\n"
              "  16.11.2026 08:05   10     3   0.200            150         1.50         2.30 "
              "       2.03\n"
              "  Výsledky na známku podle testů: test 10: 2×, test 12: 1×\n\n"
              "Žák 03, kurz 1: Petr Dvořák (tfil.03)\n"
              "  Výsledky na známku podle testů: žádné\n\n");
}

// The demo class of both courses, built by the kit tool, next to damaged and awkward files.
class ClassDirectory : public ::testing::Test {
  protected:
    // Builds the working directory of the edition's course from the kit, then writes the demo
    // students' files of the other course next to them; 3 - CourseEdition turns 1 into 2 and 2
    // into 1.
    void SetUp() override {
        Problems problems;
        QStringList notes;
        ASSERT_TRUE(buildWorkingDirectory(KitSources, dir_.path(), CourseEdition, KitOptions{false},
                                          problems, notes));
        // The other course's student files, written as the kit writes them.
        SourceFile source;
        ASSERT_TRUE(readSource(KitSources + "/class/students.txt", source, problems));
        ASSERT_TRUE(parseClass(source, demo_, problems));
        const Course& other = courseOf(3 - CourseEdition);
        for (const StudentSource& student : demo_)
            for (const auto& [name, bytes] : studentFiles(student, other))
                dir_.write(std::string(ClassDirName) + "/" + name, bytes);
        dir_.write(std::string(ClassDirName) + "/tfil2.07",
                   "07 Kl\xA0ra; \"Kl\xA0\xA9i\"\r\n" + RecordA + firstLine(RecordB) + RecordC);
        // A file not named like a student file; reading passes over it without a report, since the
        // next test expects only the tfil2.07 report.
        dir_.write(std::string(ClassDirName) + "/notes.txt", "not a student file\r\n");
        classDir_ = dir_.path() + "/" + ClassDirName;
    }
    WorkDir dir_;
    std::vector<StudentSource> demo_;
    QString classDir_;
};

TEST_F(ClassDirectory, DemoClassOfBothCoursesReadsBackAsTheKitWroteIt) {
    std::vector<ClassStudent> students;
    Problems problems;
    QString error;
    ASSERT_TRUE(readClassDirectory(classDir_, students, problems, error)) << error.toStdString();
    EXPECT_EQ(problemLines(problems),
              std::vector<std::string>{(classDir_ + "/tfil2.07").toStdString() +
                                       ":4: řádek s datem bez platného druhého řádku "
                                       "záznamu (přerušený zápis), vynechán"});
    // Each demo student once per course, plus tfil2.07.
    ASSERT_EQ(students.size(), demo_.size() * 2 + 1);
    for (const StudentSource& source : demo_)
        for (const int course : {1, 2}) {
            const auto found = std::find_if(students.begin(), students.end(), [&](auto& s) {
                return s.code == source.code && s.course == course;
            });
            ASSERT_NE(found, students.end()) << source.code.toStdString() << " " << course;
            EXPECT_EQ(toQString(found->name), source.name);
            const Course& kit = courseOf(course);
            std::vector<ResultRecord> expected;
            // Only runs inside the course's test range become records of that course, kept in the
            // source's order.
            for (const StoredRun& run : source.results)
                if (run.test >= kit.firstTest && run.test <= kit.lastTest)
                    expected.push_back(recordOfRun(kit, run));
            ASSERT_EQ(found->results.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const StoredResult& s = found->results[i].stored;
                EXPECT_EQ(std::make_tuple(s.day, s.month, s.year, s.hour, s.minute),
                          std::make_tuple(expected[i].day, expected[i].month, expected[i].year,
                                          expected[i].hour, expected[i].minute));
                EXPECT_EQ(s.test, expected[i].test);
                EXPECT_EQ(s.errors, expected[i].errors);
                // The stored speed is the net speed rounded half to even.
                EXPECT_EQ(s.speed, roundHalfEven(expected[i].netSpeed));
                // The overall text is the overall mark of the two mark texts, formatted with two
                // decimals.
                EXPECT_EQ(found->results[i].overallText,
                          formatFixed(overallMarkOf(std::stod(expected[i].accuracyMarkText),
                                                    std::stod(expected[i].speedMarkText)),
                                      2, 0));
            }
        }
    // Student 01 of course 2 as counted by hand from the class source.
    const auto jana = std::find_if(students.begin(), students.end(),
                                   [](auto& s) { return s.code == "01" && s.course == 2; });
    EXPECT_EQ(jana->countByTest[10], 3);
    EXPECT_EQ(jana->countByTest[12], 1);
    EXPECT_EQ(jana->countByTest[25], 1);
    EXPECT_EQ(jana->results[0].overallText, "1.33");
}

TEST_F(ClassDirectory, CsvReadsBackWithTheSameValues) {
    std::vector<ClassStudent> students;
    Problems problems;
    QString error;
    ASSERT_TRUE(readClassDirectory(classDir_, students, problems, error));
    const std::string csv = csvText(students);
    // The CSV starts with the UTF-8 byte order mark.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // Equal counts of CR and LF: every row ends with CR LF, and no bare LF appears.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(csv.substr(3)));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].join(u'|'), QStringLiteral("Kód|Kurz|Jméno|Datum|Čas|Test|Chyby|Chyby %|"
                                                 "Čistá rychlost|Zn. přesnost|Zn. rychlost|"
                                                 "Celková zn.|Výsledků testu"));
    std::size_t next = 1;
    // Decimal commas become dots before the text is converted.
    const auto number = [](QString text) { return text.replace(u',', u'.').toDouble(); };
    for (const ClassStudent& s : students) {
        // A student without results still gets one row, with an empty date.
        const std::size_t rowCount = std::max<std::size_t>(1, s.results.size());
        for (std::size_t i = 0; i < rowCount; ++i, ++next) {
            ASSERT_LT(next, rows.size());
            const QStringList& row = rows[next];
            ASSERT_EQ(row.size(), 13) << row.join(u'|').toStdString();
            EXPECT_EQ(row[0], s.code);
            EXPECT_EQ(row[1].toInt(), s.course);
            EXPECT_EQ(row[2], toQString(s.name));
            if (s.results.empty()) {
                EXPECT_TRUE(row[3].isEmpty());
                continue;
            }
            const ClassResult& r = s.results[i];
            // The date as dd.mm.yyyy, with leading zeros.
            EXPECT_EQ(row[3], QStringLiteral("%1.%2.%3")
                                  .arg(r.stored.day, 2, 10, QLatin1Char('0'))
                                  .arg(r.stored.month, 2, 10, QLatin1Char('0'))
                                  .arg(r.stored.year));
            EXPECT_EQ(row[5].toInt(), r.stored.test);
            EXPECT_EQ(row[6].toInt(), r.stored.errors);
            // Percentages use a decimal comma, never a dot.
            EXPECT_FALSE(row[7].contains(u'.'));
            EXPECT_DOUBLE_EQ(number(row[7]), r.stored.errorPercent);
            EXPECT_EQ(row[8].toInt(), r.stored.speed);
            EXPECT_DOUBLE_EQ(number(row[9]), std::stod(r.stored.accuracyMarkText));
            EXPECT_DOUBLE_EQ(number(row[10]), std::stod(r.stored.speedMarkText));
            // The overall mark text, with its dot turned into a comma.
            EXPECT_EQ(row[11], QString::fromStdString(r.overallText).replace(u'.', u','));
            EXPECT_EQ(row[12].toInt(), s.countByTest[r.stored.test]);
        }
    }
    // No rows beyond those of the students.
    EXPECT_EQ(next, rows.size());
    // The name with a separator and quotes comes back whole.
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](auto& row) { return row[2] == QStringLiteral("Klára; \"Kláři\""); }),
              rows.end());
}

TEST_F(ClassDirectory, PdfHasOnePagePerStudent) {
    std::vector<ClassStudent> students;
    Problems problems;
    QString error;
    ASSERT_TRUE(readClassDirectory(classDir_, students, problems, error));
    // A student with more results than a page holds still gets one page.
    ClassStudent& many = students.front();
    // Adds 200 copies of the first result, or of a default result if the first student has none.
    for (int i = 0; i < 200; ++i)
        many.results.push_back(many.results.empty() ? ClassResult{} : many.results.front());
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeClassPdf(students, pdf));
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
    // One page per student, even for the student with over 200 results.
    EXPECT_EQ(pdfPages(pdf.data()), static_cast<int>(students.size()));
}

// The chart of a student with very many results is drawn through as many points as the
// page can show, so the page stays about as large as one of a few thousand results.
TEST(ClassResults, PdfPageOfVeryManyResultsStaysSmall) {
    // A fixed seed keeps the random results the same on every run.
    std::mt19937 random(7);
    const auto pdfSize = [&](int results) {
        Problems problems;
        std::vector<ClassStudent> students = {
            readStudentResults(QStringLiteral("tfil2.01"), 2, Header + RecordA, problems)};
        ClassStudent& s = students.front();
        // Fills one student with copies of RecordA's result, varying the speed over 50–300, the
        // error percent from 0 to 3.000 in steps of 0.001, and the test over 10–30.
        while (s.results.size() < std::size_t(results)) {
            ClassResult r = s.results.front();
            r.stored.speed = std::uniform_int_distribution<>(50, 300)(random);
            r.stored.errorPercent = std::uniform_int_distribution<>(0, 3000)(random) / 1000.0;
            r.stored.test = std::uniform_int_distribution<>(10, 30)(random);
            s.results.push_back(r);
        }
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        EXPECT_TRUE(writeClassPdf(students, pdf));
        return pdf.size();
    };
    const qint64 few = pdfSize(5000), many = pdfSize(200000);
    // Forty times the results must give less than twice the bytes.
    EXPECT_LT(many, few * 2) << "bytes of 5000 results: " << few << ", of 200 000: " << many;
}

// Random bytes, lines and pieces of valid records: nothing crashes, nothing outside the
// course is taken, every line either belongs to a result or is accounted for, the file read in
// pieces of random sizes gives the same, and the program counts the same records.
TEST(ClassResults, RandomFilesAreReadAlikeInPiecesAndByTheProgram) {
    // A fixed seed, so a failure reported with its file number repeats.
    std::mt19937 random(20261212);
    // Valid records, a lone date line, an LF record, a long junk line, and line ends including a
    // lone CR.
    const std::string pieces[] = {
        RecordA, RecordB, RecordC, firstLine(RecordA), lf(RecordB), std::string(60, 'x'),
        "\r\n",  "\n",    "\r"};
    for (int n = 0; n < 2000; ++n) {
        std::string bytes;
        // Each of 0 to 12 parts is either one of the pieces or 0 to 40 random bytes.
        const int parts = std::uniform_int_distribution<>(0, 12)(random);
        for (int p = 0; p < parts; ++p) {
            if (random() % 2) {
                bytes += pieces[random() % std::size(pieces)];
            } else {
                const int length = std::uniform_int_distribution<>(0, 40)(random);
                for (int i = 0; i < length; ++i)
                    bytes += static_cast<char>(random() % 256);
            }
        }
        // Even-numbered files are read for course 1, odd-numbered ones for course 2.
        const int course = 1 + n % 2;
        Problems problems;
        const ClassStudent s = readStudentResults(QStringLiteral("f"), course, bytes, problems);
        // A report may name at most the line after the last line end.
        const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        int skipped = 0;
        for (const Problem& p : problems) {
            ASSERT_LE(p.line, lines);
            // A report of an unknown test stands for a whole two-line record; every other report
            // stands for one line.
            skipped += p.what.startsWith(QStringLiteral("neznámé")) ? 2 : 1;
        }
        for (const ClassResult& r : s.results) {
            ASSERT_GE(r.stored.test, course == 2 ? 10 : 1);
            ASSERT_LE(r.stored.test, course == 2 ? 30 : 20);
        }
        // Header, two lines per result and the lines reported cover the file.
        if (!bytes.empty()) {
            // A final '\n' opens no new line: "01 A\r\n" gives end 5 with no '\n' before it, so
            // one line, the header.
            const std::size_t end = bytes.size() - (bytes.back() == '\n' ? 1 : 0);
            const int readLines =
                static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n')) + 1;
            // The header, two lines per result and the reported lines must together add up to
            // every line of the file.
            ASSERT_EQ(1 + 2 * static_cast<int>(s.results.size()) + skipped, readLines)
                << "file " << n;
        }

        Problems inPieces;
        StudentFileReader reader(QStringLiteral("f"), course, inPieces);
        for (std::size_t at = 0; at < bytes.size();) {
            // Pieces of 1 to 30 bytes; substr cuts the last piece to whatever is left.
            const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 30)(random);
            reader.add(std::string_view(bytes).substr(at, size));
            at += size;
        }
        const ClassStudent pieced = reader.finish();
        ASSERT_EQ(pieced.name, s.name) << "file " << n;
        ASSERT_EQ(testsOf(pieced), testsOf(s)) << "file " << n;
        ASSERT_EQ(problemLines(inPieces), problemLines(problems)) << "file " << n;

        // Only the edition's own course is compared with the program's reader of the student file.
        if (course == CourseEdition) {
            // The program reads the student file the same way.
            StudentData student;
            parseStudentFile(bytes, student);
            ASSERT_EQ(student.name, s.name) << "file " << n;
            for (int test = FirstTest; test <= LastTest; ++test)
                ASSERT_EQ(student.writeCount[test], s.countByTest[test]) << "file " << n;
        }
    }
}

TEST(ClassResults, ReportsOfOneFileEndAtTheLimitAndTheRestAreCounted) {
    std::string bytes = Header;
    // ReportedProblemsMax + 150 unreadable lines, followed by a valid record that must still be
    // read.
    for (int i = 0; i < ReportedProblemsMax + 150; ++i)
        bytes += "garbage\r\n";
    Problems problems;
    const ClassStudent s = readStudentResults(QStringLiteral("f"), 2, bytes + RecordA, problems);
    EXPECT_EQ(testsOf(s), std::vector<int>{10});
    // The reports stop at the limit, plus one summary of the 150 left out.
    ASSERT_EQ(problems.size(), std::size_t(ReportedProblemsMax) + 1);
    // Garbage line i lies at line i + 2, after the header, so the last report kept names line
    // ReportedProblemsMax + 1.
    EXPECT_EQ(problems[ReportedProblemsMax - 1].line, ReportedProblemsMax + 1);
    EXPECT_EQ(problems.back().text().toStdString(),
              "f: dalších 150 hlášení o souboru vynecháno (vypisuje se jen prvních 100)");
}

// Reading that ends before the end of the file (size limit, read error) keeps what was
// read, drops the line it stopped in, and says from which line on nothing was read.
TEST(ClassResults, ReadingStoppedEarlyReportsTheLineItStoppedAt) {
    const struct {
        const char* what;
        std::string bytes;
        std::string name;
        std::vector<int> tests;
        std::vector<std::string> problems;
    } cases[] = {
        {"before the first byte", "", "", {}, {"f:1: stop"}},
        {"inside the header", "01 Jana", "Jana", {}, {"f:2: stop"}},
        {"at a line end", Header + RecordA, "Jana Nováková", {10}, {"f:4: stop"}},
        {"inside the second line of a record",
         Header + RecordA + RecordB.substr(0, 15),
         "Jana Nováková",
         {10},
         {"f:4: neúplný záznam na konci souboru (přerušený zápis), vynechán", "f:5: stop"}},
    };
    for (const auto& c : cases) {
        Problems problems;
        StudentFileReader reader(QStringLiteral("f"), 2, problems);
        reader.add(c.bytes);
        // stop ends the reading early with the given message, in place of finish.
        const ClassStudent s = reader.stop(QStringLiteral("stop"));
        EXPECT_EQ(toQString(s.name).toStdString(), c.name) << c.what;
        EXPECT_EQ(testsOf(s), c.tests) << c.what;
        EXPECT_EQ(problemLines(problems), c.problems) << c.what;
    }
}

TEST(ClassResults, CsvFieldsThatLookLikeFormulasAreWrittenAsText) {
    // Each name comes with the cell it must become. A cell that starts with =, +, -, @, a tab or a
    // CR gets a leading apostrophe; an = further in is left alone.
    const struct {
        std::string name; // cp1250
        QString cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"klik\")", "'=HYPERLINK(\"http://x\";\"klik\")"},
        {"+420 777 123", "'+420 777 123"},
        {"-1+2", "'-1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tJana", "'\tJana"},
        {"\rJana", "'\rJana"},
        {"Jana = Jarka", "Jana = Jarka"},
    };
    std::vector<ClassStudent> students;
    Problems problems;
    for (const auto& c : cases)
        students.push_back(readStudentResults(QStringLiteral("tfil2.01"), 2,
                                              "01 " + c.name + "\r\n" + RecordA, problems));
    // The student code comes from the file name, so a formula there is guarded too.
    students.push_back(
        readStudentResults(QStringLiteral("tfil2.=2+3"), 2, Header + RecordB, problems));
    ASSERT_TRUE(problems.empty());
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(csvText(students).substr(3)));
    // The header row, one row per case and one row for the last file.
    ASSERT_EQ(rows.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rows[i + 1][2], cases[i].cell) << i;
    EXPECT_EQ(rows.back()[0], QStringLiteral("'=2+3"));
    // The figures stay plain numbers for the spreadsheet.
    EXPECT_EQ(rows.back().mid(4).join(u'|'),
              QStringLiteral("08:05|12|10|1,000|90|4,50|3,57|4,18|1"));
}

namespace {
// exitCode is -1 after a timeout and -2 after an abnormal exit; otherwise it is the tool's own
// code.
struct ToolRun {
    int exitCode = -1;
    QString out, errors;
};

// Runs vorlen-results; `asNobody` runs it as user nobody, because root reads any file
// whatever its mode. Nothing when that is not possible here.
std::optional<ToolRun> runResults(const QStringList& args, bool asNobody = false) {
    QString program = QStringLiteral(VORLEN_RESULTS_PROGRAM);
    QStringList arguments = args;
    // Only as root is the tool wrapped in setpriv, with user and group 65534 and no supplementary
    // groups; any other user runs it directly.
    if (asNobody && ::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) return std::nullopt;
        arguments =
            QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", program} + args;
        program = setpriv;
    }
    QProcess p;
    p.start(program, arguments);
    // A FIFO or /dev/zero that was read would stall or run for long; the run must end.
    if (!p.waitForFinished(60000)) {
        // After the kill the process is waited for, so it ends before the QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        return ToolRun{-1, {}, QStringLiteral("timed out")};
    }
    return ToolRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
                   QString::fromUtf8(p.readAllStandardOutput()),
                   QString::fromUtf8(p.readAllStandardError())};
}

// Every file below a folder with its bytes, to tell that nothing in it changed.
std::map<QString, QByteArray> contentsOf(const QString& folder) {
    std::map<QString, QByteArray> contents;
    // Hidden and system entries such as links, FIFOs and sockets are listed too, down through
    // subdirectories.
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QFile file(info.filePath());
        // Regular files map to their bytes, links to their target and other entries to an empty
        // value, so an added, removed or changed entry makes two maps differ.
        contents[info.filePath()] =
            info.isFile() && !info.isSymLink() && file.open(QIODevice::ReadOnly)
                ? file.readAll()
                : info.symLinkTarget().toUtf8();
    }
    return contents;
}

void makeLink(const QString& target, const QString& link) {
    // The target is stored as given; a relative target resolves from the link's own directory.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0)
        << link.toStdString();
}
} // namespace

// The demo class with what a hostile or careless class directory may hold, each named like
// a student file: links to a device, out of the directory and to a student file in it, a
// FIFO, a socket, a directory, a file beyond the size limit and a name like a formula.
class HostileClassDirectory : public ClassDirectory {
  protected:
    void SetUp() override {
        ClassDirectory::SetUp();
        // Nothing is added when the base set-up failed.
        if (HasFatalFailure()) return;
        const QString at = classDir_ + "/";
        makeLink("/dev/zero", at + "tfil2.08");
        // Opening a FIFO for reading would wait for a writer.
        ASSERT_EQ(::mkfifo(QFile::encodeName(at + "tfil2.09").constData(), 0644), 0);
        // The file lies outside the class directory, and tfil2.10 reaches it by a relative link.
        dir_.write("outside", Header + RecordA);
        makeLink("../outside", at + "tfil2.10");
        // A link inside the class directory to a real student file.
        makeLink("tfil2.07", at + "tfil.07");
        dir_.mkdir(std::string(ClassDirName) + "/tfil2.11");
        socketFd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The zeroed address keeps sun_path NUL-terminated after the shorter path is copied in;
        // binding creates the socket file.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(at + "tfil2.12");
        ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
        std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
        ASSERT_EQ(::bind(socketFd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Beyond the limit without taking the disk: the rest is a hole of zero bytes.
        dir_.write(std::string(ClassDirName) + "/tfil2.13", "13 Velky\r\n" + RecordA);
        // The resize pads the file past StudentFileReadMax with zero bytes, so RecordA lies before
        // the limit and is read.
        ASSERT_TRUE(QFile::resize(at + "tfil2.13", StudentFileReadMax + 4096));
        dir_.write(std::string(ClassDirName) + "/tfil2.14",
                   "14 =HYPERLINK(\"http://x\")\r\n" + RecordC);
    }
    void TearDown() override {
        // The socket file itself stays until the temporary directory is removed.
        if (socketFd_ >= 0) ::close(socketFd_);
    }
    int socketFd_ = -1;

    // What is reported about the directory, by the path of each file.
    std::vector<std::string> expectedProblems() const {
        const std::string at = classDir_.toStdString() + "/";
        return {at + "tfil.07: je symbolický odkaz na tfil2.07, odkazy se nečtou; vynechán",
                at + "tfil2.07:4: řádek s datem bez platného druhého řádku záznamu (přerušený "
                     "zápis), vynechán",
                at + "tfil2.08: je symbolický odkaz na /dev/zero, odkazy se nečtou; vynechán",
                at + "tfil2.09: je roura (FIFO), ne soubor žáka; vynechán",
                at + "tfil2.10: je symbolický odkaz na ../outside, odkazy se nečtou; vynechán",
                at + "tfil2.11: je adresář, ne soubor žáka; vynechán",
                at + "tfil2.12: je soket, ne soubor žáka; vynechán",
                at + "tfil2.13:4: soubor je větší než 32 MiB; tento řádek a zbytek souboru se "
                     "nečtou"};
    }
};

TEST_F(HostileClassDirectory, OnlyRegularFilesAreReadAndEverythingElseIsReported) {
    std::vector<ClassStudent> students;
    Problems problems;
    QString error;
    ASSERT_TRUE(readClassDirectory(classDir_, students, problems, error)) << error.toStdString();
    EXPECT_EQ(problemLines(problems), expectedProblems());
    std::vector<QString> files;
    for (const ClassStudent& s : students)
        files.push_back(s.fileName);
    // The three added files, plus each demo student under both stems; the links, FIFO, directory
    // and socket are absent.
    std::vector<QString> expected = {"tfil2.07", "tfil2.13", "tfil2.14"};
    for (const StudentSource& source : demo_)
        for (const QString stem : {"tfil.", "tfil2."})
            expected.push_back(stem + source.code);
    // Both lists are sorted, so the reading order does not matter here.
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    const auto big = std::find_if(students.begin(), students.end(),
                                  [](auto& s) { return s.fileName == "tfil2.13"; });
    ASSERT_NE(big, students.end());
    EXPECT_EQ(testsOf(*big), std::vector<int>{10});
}

// The teacher's run over the same directory: the other students are all printed, the
// problems go to standard error, the CSV shows the formula name as text, exit code 2.
TEST_F(HostileClassDirectory, ToolPrintsTheOtherStudentsAndEndsWithCodeTwo) {
    const QString csv = dir_.path() + "/out.csv";
    const std::optional<ToolRun> run = runResults({classDir_, "--csv", csv});
    ASSERT_TRUE(run);
    // A run that reported problems ends with 2, as it does for the unreadable file below.
    EXPECT_EQ(run->exitCode, 2) << run->errors.toStdString();
    for (const std::string& problem : expectedProblems())
        EXPECT_TRUE(run->errors.contains(QString::fromStdString(problem))) << problem;
    for (const StudentSource& source : demo_)
        for (const int course : {1, 2})
            EXPECT_TRUE(run->out.contains(QStringLiteral("Žák %1, kurz %2: %3 (")
                                              .arg(source.code)
                                              .arg(course)
                                              .arg(source.name)))
                << source.code.toStdString() << " " << course;
    // The oversized file still shows its student and its one record.
    EXPECT_TRUE(run->out.contains("Žák 13, kurz 2: Velky (tfil2.13)"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll().mid(3)));
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](auto& row) {
                               return row[0] == "14" && row[2] == "'=HYPERLINK(\"http://x\")";
                           }),
              rows.end());
}

// Root reads a file of mode 000, so the tool runs as user nobody when the tests run as root.
TEST_F(ClassDirectory, UnreadableFileIsReportedAndAnUnreadableDirectoryEndsTheRun) {
    // The working directory is opened to others, so the tool running as nobody can reach the class
    // directory.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const QString unreadable = classDir_ + "/tfil2.01";
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    // asNobody changes anything only when the tests run as root.
    std::optional<ToolRun> run = runResults({classDir_}, true);
    if (!run) GTEST_SKIP() << "running as root without setpriv to run as another user";
    EXPECT_EQ(run->exitCode, 2) << run->errors.toStdString();
    EXPECT_TRUE(run->errors.contains(unreadable + ": nelze přečíst (chybí oprávnění); vynechán"))
        << run->errors.toStdString();
    EXPECT_FALSE(run->out.contains("(tfil2.01)"));
    // Student 01 is still printed from the course 1 file.
    EXPECT_TRUE(run->out.contains("Žák 01, kurz 1: ")) << run->out.toStdString();
    EXPECT_TRUE(run->out.contains("(tfil2.07)"));

    ASSERT_EQ(::chmod(QFile::encodeName(classDir_).constData(), 0), 0);
    run = runResults({classDir_}, true);
    // The mode is restored before any assertion, so a failed assertion cannot leave the directory
    // unreadable for the cleanup.
    ASSERT_EQ(::chmod(QFile::encodeName(classDir_).constData(), 0755), 0);
    ASSERT_TRUE(run);
    // An unreadable class directory ends the run with code 1 and prints nothing.
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_TRUE(run->errors.contains("vorlen-results: Adresář třídy " + classDir_ +
                                     " nelze přečíst: chybí oprávnění."))
        << run->errors.toStdString();
    EXPECT_TRUE(run->out.isEmpty());
}

// However a report target reaches the class directory, nothing in it is created or changed.
TEST_F(ClassDirectory, ReportsAreNeverWrittenIntoTheClassDirectory) {
    const QString top = dir_.path() + "/";
    // trida2 is a separate directory, while out and elsewhere hold links of different kinds that
    // lead into the class directory.
    dir_.mkdir("trida2");
    dir_.mkdir("out");
    dir_.mkdir("elsewhere");
    // A link to the class directory itself. out/r.csv points at a file inside it that does not
    // exist yet; relative.csv points there by a relative path, and chain.csv goes through r.csv.
    // fine.csv points at a file outside that does not exist yet.
    makeLink(classDir_, top + "link");
    makeLink(classDir_ + "/tfil2.99", top + "out/r.csv");
    makeLink("../trida/tfil2.98", top + "out/relative.csv");
    makeLink("../out/r.csv", top + "elsewhere/chain.csv");
    makeLink(top + "elsewhere/real.csv", top + "out/fine.csv");
    // A hard link to a student file, outside by path but the same file.
    ASSERT_EQ(::link(QFile::encodeName(classDir_ + "/tfil2.01").constData(),
                     QFile::encodeName(top + "hard.csv").constData()),
              0);
    const std::map<QString, QByteArray> before = contentsOf(classDir_);
    const struct {
        QString target;
        QString refusal; // empty: written
    } cases[] = {
        {classDir_ + "/out.csv", "leží v adresáři třídy"},
        {classDir_ + "/tfil2.01", "leží v adresáři třídy"},
        {classDir_ + "/../trida/out.csv", "leží v adresáři třídy"},
        {classDir_ + "/new/out.pdf", "nelze otevřít (neexistuje)"},
        {top + "link/out.csv", "leží v adresáři třídy"},
        {top + "out/r.csv", "leží v adresáři třídy"},
        {top + "out/relative.csv", "leží v adresáři třídy"},
        {top + "elsewhere/chain.csv", "leží v adresáři třídy"},
        {top + "hard.csv", "další pevné odkazy"},
        {top + "out", "je adresář"},
        {top + "out.csv", ""},
        {top + "trida2/out.csv", ""},
        {classDir_ + "/../out2.csv", ""},
        {top + "out/fine.csv", ""},
    };
    // Each target is opened against the class directory. Opened ones get one byte written, so a
    // wrong acceptance would change the directory's contents.
    for (const auto& c : cases) {
        QFile file;
        QString error;
        const bool opened = openReportFile(c.target, classDir_, file, error);
        EXPECT_EQ(opened, c.refusal.isEmpty()) << c.target.toStdString();
        EXPECT_TRUE(error.contains(c.refusal)) << error.toStdString();
        if (opened) {
            EXPECT_EQ(file.write("x"), 1);
        }
    }
    // Entry for entry and byte for byte, the class directory is as it was.
    EXPECT_EQ(contentsOf(classDir_), before);
    // Writing through out/fine.csv created the file it points at, outside the class directory.
    EXPECT_TRUE(QFile::exists(top + "elsewhere/real.csv"));

    // The tool refuses before it prints the table or writes anything.
    for (const QString option : {"--csv", "--pdf"}) {
        // Both report forms refuse the target with code 1, and nothing reaches standard output.
        const std::optional<ToolRun> run = runResults({classDir_, option, top + "out/r.csv"});
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, 1) << option.toStdString();
        EXPECT_TRUE(run->errors.contains("leží v adresáři třídy")) << run->errors.toStdString();
        EXPECT_TRUE(run->out.isEmpty());
    }
    EXPECT_EQ(contentsOf(classDir_), before);
}
