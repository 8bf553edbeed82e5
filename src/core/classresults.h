// The results of a whole class, read from the bytes of the student files of both courses,
// for the teacher's overview: a text table and a CSV file for a Czech spreadsheet. The class
// directory is read in storage/classdirectory.h, the reports are opened by
// platform/reportfile.h and the printable report is drawn by reports/classpdf.h.
#pragma once

#include "core/problem.h"
#include "core/record.h"

#include <QString>
#include <QTextStream>
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct ClassResult {
    int line = 0; // of the record's first line in the student file
    StoredResult stored;
    double overallMark = 0;  // from the stored mark texts, as the program combines them
    std::string overallText; // two decimals
};

struct ClassStudent {
    QString fileName; // such as "tfil2.01"
    QString code;     // the extension
    int course = 0;
    std::string name; // cp1250, converted from the Kamenicky code page
    std::vector<ClassResult> results;
    std::array<int, 31> countByTest{}; // graded results by test number
};

// The course a student file belongs to by its name ("tfil2.*" course 2, "tfil.*" course 1),
// 0 for any other file.
int courseOfStudentFile(const QString& fileName);

// The problems reported of one file one by one; the rest are counted in a last report, so
// that a file of garbage neither floods the output nor fills the memory.
inline constexpr int ReportedProblemsMax = 100;

// Reads one student file as its bytes arrive, in pieces of any size, keeping only the line
// being read (cut to the longest line that matters) and the results. Records are taken as
// pairs of lines; a line that does not start a valid pair is reported and skipped, so the
// reading resumes at the next valid pair. Problems name the file by the path given.
class StudentFileReader {
  public:
    StudentFileReader(const QString& path, int course, Problems& problems);
    // The scanner reports to this object.
    StudentFileReader(const StudentFileReader&) = delete;
    StudentFileReader& operator=(const StudentFileReader&) = delete;
    void add(std::string_view bytes);
    // At the end of the file.
    ClassStudent finish();
    // When the rest of the file is not read: the unfinished line is dropped, and `why` is
    // reported at its number.
    ClassStudent stop(const QString& why);

  private:
    void endLine();
    void report(int line, const QString& what);
    ClassStudent done();

    QString path_;
    Problems& problems_;
    ClassStudent student_;
    RecordScanner scanner_;
    bool empty_ = true;
    int lineNumber_ = 1; // the header is line 1
    std::string line_;   // the start of the current line, at most as long as kept
    std::size_t lineLength_ = 0;
    bool lastWasCr_ = false;
    int reported_ = 0;
    int unreported_ = 0;
};

// Reads a whole student file given as its bytes.
ClassStudent readStudentResults(const QString& fileName, int course, const std::string& bytes,
                                Problems& problems);

// The table is written student by student and row by row, so that its memory does not grow
// with the number of results; the same holds for the CSV file.
void writeClassTable(const std::vector<ClassStudent>& students, QTextStream& out);
// UTF-8 with a byte order mark, ';' between fields, decimal comma, CR LF line ends. A field
// that a spreadsheet would take for a formula is written as text. False when writing failed.
bool writeClassCsv(const std::vector<ClassStudent>& students, QIODevice& out);

// What every form of the results shows of a student and a result: the title line of a
// student, the fields of one result (decimal point) under their headings, and the counts of
// graded results by test.
QString studentTitle(const ClassStudent& student);
QStringList resultFields(const ClassResult& result);
extern const QStringList ResultHeadings;
QString countsText(const ClassStudent& student);
