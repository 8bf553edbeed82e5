// The class results: student files of both courses read back record by record, damage
// reported with file and line while the rest is still read, and the table, CSV and PDF
// forms of what was read.
#include "evaluation/classresults.h"

#include "app/edition.h"
#include "evaluation/grading.h"
#include "platform/encoding.h"
#include "support/workdir.h"
#include "tool/classfiles.h"
#include "tool/workingdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {
const QString KitSources = QDir::cleanPath(QStringLiteral(VORLEN_TEST_DATA "/../../kit"));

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
const std::string RecordA = EncodeResultRecord(record(10, 16, 3, 0.2, 150, "1.50", "2.30"));
const std::string RecordB = EncodeResultRecord(record(12, 17, 10, 1.0, 90, "4.50", "3.57"));
const std::string RecordC = EncodeResultRecord(record(25, 18, 4, 0.211, 186, "1.54", "2.75"));

std::string lf(std::string text) {
    std::erase(text, '\r');
    return text;
}
std::string firstLine(const std::string& encoded) {
    return encoded.substr(0, encoded.find('\n') + 1);
}

std::vector<int> testsOf(const ClassStudent& s) {
    std::vector<int> tests;
    for (const ClassResult& r : s.results)
        tests.push_back(r.stored.test);
    return tests;
}

// The problems of one file as "line: start of the text".
std::vector<std::string> problemLines(const std::vector<ReadProblem>& problems) {
    std::vector<std::string> lines;
    for (const ReadProblem& p : problems)
        lines.push_back(p.text().toStdString());
    return lines;
}

// Fields of a CSV text: ';' separated, quoted fields with doubled quotes, CR LF rows.
std::vector<QStringList> parseCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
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
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "last row without CR LF";
    return rows;
}

int pdfPages(const QByteArray& pdf) {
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
         Header + EncodeResultRecord(record(45, 1, 0, 0, 100, "1.00", "1.00")) + RecordA +
             EncodeResultRecord(record(5, 1, 0, 0, 100, "1.00", "1.00")),
         {10},
         {"f:2: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:3: řádek nelze přečíst jako záznam výsledku, vynechán",
          "f:6: neznámé číslo testu 5 (kurz 2 má testy 10–30), záznam vynechán"}},
        {"course 1 ends with test 20",
         1,
         Header + RecordA + RecordC + EncodeResultRecord(record(0, 1, 0, 0, 100, "1.00", "1.00")),
         {10},
         {"f:4: neznámé číslo testu 25 (kurz 1 má testy 1–20), záznam vynechán",
          "f:6: řádek s datem bez platného druhého řádku záznamu (přerušený zápis), vynechán",
          "f:7: řádek nelze přečíst jako záznam výsledku, vynechán"}},
    };
    for (const auto& c : cases) {
        std::vector<ReadProblem> problems;
        const ClassStudent s = ReadStudentResults(QStringLiteral("f"), c.course, c.bytes, problems);
        EXPECT_EQ(testsOf(s), c.tests) << c.what;
        EXPECT_EQ(problemLines(problems), c.problems) << c.what;
        int counted = 0;
        for (const int n : s.countByTest)
            counted += n;
        EXPECT_EQ(counted, static_cast<int>(c.tests.size())) << c.what;
    }
}

TEST(ClassResults, TableShowsNameFromTheDosCodePageAndTheOverallMark) {
    std::vector<ReadProblem> problems;
    const std::vector<ClassStudent> students = {
        ReadStudentResults(QStringLiteral("tfil2.01"), 2, Header + RecordA + RecordB + RecordA,
                           problems),
        ReadStudentResults(QStringLiteral("tfil.03"), 1, "03 Petr Dvo\xA9\xA0k\r\n", problems)};
    ASSERT_TRUE(problems.empty());
    // Overall 0.66 * 2.30 + 0.34 * 1.50 = 2.028 and 0.66 * 4.50 + 0.34 * 3.57 = 4.1838.
    EXPECT_EQ(FormatClassTable(students).toStdString(),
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
    void SetUp() override {
        Problems problems;
        QStringList notes;
        ASSERT_TRUE(BuildWorkingDirectory(KitSources, dir.path(), CourseEdition, KitOptions{false},
                                          problems, notes));
        // The other course's student files, written as the kit writes them.
        SourceFile source;
        ASSERT_TRUE(ReadSource(KitSources + "/class/students.txt", source, problems));
        ASSERT_TRUE(ParseClass(source, demo, problems));
        const KitCourse other = KitCourseOf(3 - CourseEdition);
        for (const StudentSource& student : demo)
            for (const auto& [name, bytes] : StudentFiles(student, other))
                dir.write(std::string(ClassDirName) + "/" + name, bytes);
        dir.write(std::string(ClassDirName) + "/tfil2.07",
                  "07 Kl\xA0ra; \"Kl\xA0\xA9i\"\r\n" + RecordA + firstLine(RecordB) + RecordC);
        dir.write(std::string(ClassDirName) + "/notes.txt", "not a student file\r\n");
        classDir = dir.path() + "/" + ClassDirName;
    }
    WorkDir dir;
    std::vector<StudentSource> demo;
    QString classDir;
};

TEST_F(ClassDirectory, DemoClassOfBothCoursesReadsBackAsTheKitWroteIt) {
    std::vector<ClassStudent> students;
    std::vector<ReadProblem> problems;
    QString error;
    ASSERT_TRUE(ReadClassDirectory(classDir, students, problems, error)) << error.toStdString();
    EXPECT_EQ(problemLines(problems),
              std::vector<std::string>{(classDir + "/tfil2.07").toStdString() +
                                       ":4: řádek s datem bez platného druhého řádku "
                                       "záznamu (přerušený zápis), vynechán"});
    ASSERT_EQ(students.size(), demo.size() * 2 + 1);
    for (const StudentSource& source : demo)
        for (const int course : {1, 2}) {
            const auto found = std::find_if(students.begin(), students.end(), [&](auto& s) {
                return s.code == source.code && s.course == course;
            });
            ASSERT_NE(found, students.end()) << source.code.toStdString() << " " << course;
            EXPECT_EQ(toQString(found->name), source.name);
            const KitCourse kit = KitCourseOf(course);
            std::vector<ResultRecord> expected;
            for (const StoredRun& run : source.results)
                if (run.test >= kit.firstTest && run.test <= kit.lastTest)
                    expected.push_back(RecordOfRun(run));
            ASSERT_EQ(found->results.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const StoredResult& s = found->results[i].stored;
                EXPECT_EQ(std::make_tuple(s.day, s.month, s.year, s.hour, s.minute),
                          std::make_tuple(expected[i].day, expected[i].month, expected[i].year,
                                          expected[i].hour, expected[i].minute));
                EXPECT_EQ(s.test, expected[i].test);
                EXPECT_EQ(s.errors, expected[i].errors);
                EXPECT_EQ(s.speed, RoundHalfEven(expected[i].netSpeed));
                EXPECT_EQ(found->results[i].overallText,
                          FormatFixed(OverallMarkOf(std::stod(expected[i].accuracyMarkText),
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
    std::vector<ReadProblem> problems;
    QString error;
    ASSERT_TRUE(ReadClassDirectory(classDir, students, problems, error));
    const std::string csv = FormatClassCsv(students);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
    const std::vector<QStringList> rows = parseCsv(QString::fromUtf8(csv.substr(3)));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].join(u'|'), QStringLiteral("Kód|Kurz|Jméno|Datum|Čas|Test|Chyby|Chyby %|"
                                                 "Čistá rychlost|Zn. přesnost|Zn. rychlost|"
                                                 "Celková zn.|Výsledků testu"));
    std::size_t next = 1;
    const auto number = [](QString text) { return text.replace(u',', u'.').toDouble(); };
    for (const ClassStudent& s : students) {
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
            EXPECT_EQ(row[3], QStringLiteral("%1.%2.%3")
                                  .arg(r.stored.day, 2, 10, QLatin1Char('0'))
                                  .arg(r.stored.month, 2, 10, QLatin1Char('0'))
                                  .arg(r.stored.year));
            EXPECT_EQ(row[5].toInt(), r.stored.test);
            EXPECT_EQ(row[6].toInt(), r.stored.errors);
            EXPECT_FALSE(row[7].contains(u'.'));
            EXPECT_DOUBLE_EQ(number(row[7]), r.stored.errorPercent);
            EXPECT_EQ(row[8].toInt(), r.stored.speed);
            EXPECT_DOUBLE_EQ(number(row[9]), std::stod(r.stored.accuracyMarkText));
            EXPECT_DOUBLE_EQ(number(row[10]), std::stod(r.stored.speedMarkText));
            EXPECT_EQ(row[11], QString::fromStdString(r.overallText).replace(u'.', u','));
            EXPECT_EQ(row[12].toInt(), s.countByTest[r.stored.test]);
        }
    }
    EXPECT_EQ(next, rows.size());
    // The name with a separator and quotes comes back whole.
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](auto& row) { return row[2] == QStringLiteral("Klára; \"Kláři\""); }),
              rows.end());
}

TEST_F(ClassDirectory, PdfHasOnePagePerStudent) {
    std::vector<ClassStudent> students;
    std::vector<ReadProblem> problems;
    QString error;
    ASSERT_TRUE(ReadClassDirectory(classDir, students, problems, error));
    // A student with more results than a page holds still gets one page.
    ClassStudent& many = students.front();
    for (int i = 0; i < 200; ++i)
        many.results.push_back(many.results.empty() ? ClassResult{} : many.results.front());
    const QString pdf = dir.path() + "/report.pdf";
    ASSERT_TRUE(WriteClassPdf(students, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(bytes), static_cast<int>(students.size()));
    EXPECT_FALSE(WriteClassPdf(students, dir.path() + "/missing/report.pdf"));
}

TEST_F(ClassDirectory, ReportTargetsInsideTheClassDirectoryAreRecognised) {
    dir.mkdir("trida2");
    const struct {
        QString target;
        bool inside;
    } cases[] = {
        {classDir + "/out.csv", true},
        {classDir + "/tfil2.01", true},
        {classDir + "/new/folder/out.pdf", true},
        {classDir + "/../trida/out.csv", true},
        {dir.path() + "/out.csv", false},
        {dir.path() + "/trida2/out.csv", false},
        {classDir + "/../out.csv", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInsideDirectory(c.target, classDir), c.inside) << c.target.toStdString();
    // Reached through a link, the class directory is still the same directory.
    ASSERT_TRUE(QFile::link(classDir, dir.path() + "/link"));
    EXPECT_TRUE(IsInsideDirectory(dir.path() + "/link/out.csv", classDir));
}

// Random bytes, lines and pieces of valid records: nothing crashes, nothing outside the
// course is taken, and every line is either part of a result or accounted for.
TEST(ClassResults, RandomFilesAreReadWithoutCrashing) {
    std::mt19937 random(20261212);
    const std::string pieces[] = {RecordA, RecordB, RecordC, firstLine(RecordA),
                                  "\r\n",  "\n",    "\r"};
    for (int n = 0; n < 2000; ++n) {
        std::string bytes;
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
        const int course = 1 + n % 2;
        std::vector<ReadProblem> problems;
        const ClassStudent s = ReadStudentResults(QStringLiteral("f"), course, bytes, problems);
        const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        int skipped = 0;
        for (const ReadProblem& p : problems) {
            ASSERT_LE(p.line, lines);
            skipped += p.what.startsWith(QStringLiteral("neznámé")) ? 2 : 1;
        }
        for (const ClassResult& r : s.results) {
            ASSERT_GE(r.stored.test, course == 2 ? 10 : 1);
            ASSERT_LE(r.stored.test, course == 2 ? 30 : 20);
        }
        // Header, two lines per result and the lines reported cover the file.
        if (!bytes.empty()) {
            const std::size_t end = bytes.size() - (bytes.back() == '\n' ? 1 : 0);
            const int readLines =
                static_cast<int>(std::count(bytes.begin(), bytes.begin() + end, '\n')) + 1;
            ASSERT_EQ(1 + 2 * static_cast<int>(s.results.size()) + skipped, readLines)
                << "file " << n;
        }
    }
}
