/*
 * Builds the test menu's list lines and decides whether a test may be opened. Graded runs stop
 * once a test has GradedResultsPerTest results. A refusal depends on CourseEdition: edition 2
 * reads the student's permission line, and edition 1 checks the lesson level and whether test 8
 * has been written.
 */
#include "core/menurules.h"

#include "core/edition.h"

#include <algorithm>

namespace {
constexpr char Mark = '\xD7'; // multiplication sign in cp1250
} // namespace

bool gradedRunAllowed(int count) {
    return count < GradedResultsPerTest;
}

std::string testListName(int testNumber) {
    // One-digit numbers get four spaces after the word and two-digit numbers get two, so "Test
    // 9" is 9 characters and "Test  12" is 8.
    return (testNumber < 10 ? "Test    " : "Test  ") + std::to_string(testNumber);
}

std::string testListLine(int testNumber, int count) {
    // Count 0 gives a single blank, 2 gives two marks, and 5 gives three marks followed by a plus.
    std::string marks =
        count == 0 ? std::string(" ") : std::string(std::min(count, GradedResultsPerTest), Mark);
    if (count > GradedResultsPerTest) marks += '+';
    return testListName(testNumber) + "  " + marks;
}

QString testRefusal(int testNumber, bool doubleClick, const StudentData& student) {
    if (CourseEdition == 2) {
        // A line too short for the test, or no permission file at all, releases it.
        const std::size_t position = static_cast<std::size_t>(testNumber) - 1;
        const std::string& permission = student.permissionLine;
        if (position < permission.size() && permission[position] == '0') return LessonMissing;
        return {};
    }
    // Edition 1 indexes RequiredLesson by test number, so the number must be 0-20 here.
    if (RequiredLesson[testNumber] > student.lessonLevel) return LessonMissing;
    // Test 9 also needs at least one stored result of test 8, because writeCount is indexed by
    // test number.
    if (testNumber == 9 && student.writeCount[8] == 0)
        return doubleClick ? QStringLiteral("Nebyla napsán předchozí test!")
                           : QStringLiteral("Nebyl napsán předchozí test!");
    return {};
}

QString infoCaption(int testNumber) {
    return CourseEdition == 1 && testNumber <= 9 ? QStringLiteral(" Procvičované klávesy: ")
                                                 : QStringLiteral(" Nácvik rychlosti: min.");
}

QString infoNote(int testNumber) {
    return CourseEdition == 1 && testNumber == 5 ? QStringLiteral("HORNÍ ZNAKY") : QString();
}
