// The results of a whole class, read from the student files of both courses in a class
// directory, for the teacher's overview: a text table, a CSV file for a Czech spreadsheet
// and a printable PDF report. Nothing here writes into the class directory.
#pragma once

#include "evaluation/record.h"

#include <QString>
#include <array>
#include <string>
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

// Something in a student file that could not be read; line 0 stands for the whole file.
struct ReadProblem {
    QString file;
    int line = 0;
    QString what;
    QString text() const;
};

// The course a student file belongs to by its name ("tfil2.*" course 2, "tfil.*" course 1),
// 0 for any other file.
int CourseOfStudentFile(const QString& fileName);

// Reads one student file; problems name it by the path given. Records are taken as pairs of lines;
// a line that does not start a valid pair is reported and skipped, so the reading resumes at the
// next valid pair.
ClassStudent ReadStudentResults(const QString& fileName, int course, const std::string& bytes,
                                std::vector<ReadProblem>& problems);

// Every student file of the class directory, sorted by code and course. False with an
// error text when the directory or a file cannot be read.
bool ReadClassDirectory(const QString& dir, std::vector<ClassStudent>& students,
                        std::vector<ReadProblem>& problems, QString& error);

QString FormatClassTable(const std::vector<ClassStudent>& students);
// UTF-8 with a byte order mark, ';' between fields, decimal comma, CR LF line ends.
std::string FormatClassCsv(const std::vector<ClassStudent>& students);
// One A4 page per student: the results and a chart of net speed and error percentage.
bool WriteClassPdf(const std::vector<ClassStudent>& students, const QString& file);

// True when the file would land inside the directory (or in one of its subfolders).
bool IsInsideDirectory(const QString& file, const QString& dir);
