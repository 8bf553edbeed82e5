// The demo class from class/students.txt: per student the student file (header line and
// graded results as scrambled result records), the permission file and, for course 1,
// the lesson progress file.
#pragma once

#include "core/courses.h"
#include "core/record.h"
#include "tool/source.h"

#include <QDate>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A graded run stored for a student, as the source gives it.
struct StoredRun {
    QDate date;
    int hour = 0, minute = 0;
    int test = 0;
    int gross = 0, errors = 0, seconds = 0;
};

struct StudentSource {
    int line = 0; // of "student NN"
    QString code; // two digits: the extension of the student's files
    QString name;
    QString permission;
    std::optional<int> lesson; // course-1 lesson level
    std::vector<StoredRun> results;
};

inline constexpr int MaxNameLength = 74;
inline constexpr int MaxPermissionLength = 50;
inline constexpr int MaxGrossStrokes = 65535;

bool parseClass(const SourceFile& source, std::vector<StudentSource>& students, Problems& problems);

// The record the result log writes for a run: net speed, error percentage and the marks
// of the run's test.
ResultRecord recordOfRun(const Course& course, const StoredRun& run);

// File name (without directory) and bytes of every file of a student for a course.
// Results of tests outside the course are left out.
std::vector<std::pair<std::string, std::string>> studentFiles(const StudentSource& student,
                                                              const Course& course);
