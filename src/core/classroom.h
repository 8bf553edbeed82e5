// The classroom set-up of a start from the desktop menu. A system-wide file of lines
// "key = value" names, per course, the course folder (the working directory with the
// course's files) and the class folder (where the students' files are), and the rule by
// which the student code comes from the login name. Reading the file and checking the
// folders on disk are left to the caller; problems come back in Czech for the administrator.
#pragma once

#include "core/edition.h"
#include "core/problem.h"

#include <array>
#include <string>
#include <vector>

enum class StudentCodeRule {
    TrailingDigits, // "zak07" -> "07"
    WholeLoginName, // "07" -> "07"
};

struct CourseFolders {
    std::string course;   // empty: not set
    std::string classDir; // empty: not set
};

struct ClassroomSetup {
    std::array<CourseFolders, 2> courses; // course 1, course 2
    StudentCodeRule codeRule = StudentCodeRule::TrailingDigits;

    const CourseFolders& thisCourse() const { return courses[CourseEdition - 1]; }
};

// The keys of this course ("kurz2_slozka", "kurz2_trida") and the rule's key.
std::string courseFolderKey(int edition = CourseEdition);
std::string classFolderKey(int edition = CourseEdition);
inline const char* const CodeRuleKey = "kod_zaka";

struct ParsedClassroomSetup {
    ClassroomSetup setup;
    Problems problems; // by the line of the file; no file name
};

// The file's UTF-8 text over the defaults: empty lines and lines starting with '#' are
// skipped; a line without '=', an unknown or repeated key, a relative folder or an unknown
// rule is a problem. An empty value leaves the key unset.
ParsedClassroomSetup parseClassroomSetup(const std::string& text, const ClassroomSetup& defaults);

// What this course still lacks: a course folder and a class folder.
Problems missingCourseFolders(const ClassroomSetup& setup);

struct StudentCode {
    std::string code;    // empty when there is a problem
    std::string problem; // empty when there is a code
};

// The student code by the rule; it becomes the extension of the student's files, so it has
// 1 to StudentCodeMax characters and is a plain file-name part.
StudentCode studentCodeFromLogin(StudentCodeRule rule, const std::string& login);
