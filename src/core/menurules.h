// The test menu's rules: the list lines with their marks and which tests are released.
#pragma once

#include "core/student.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>

// Lesson level needed before test N (course 1, tests 1-20).
inline constexpr std::array<std::uint8_t, 21> RequiredLesson = {
    0, 4, 8, 10, 13, 17, 21, 25, 29, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

// A test takes this many graded results; from then on it is written for practice only.
inline constexpr int GradedResultsPerTest = 3;

// Whether a test with count graded results may still be written for a mark. More results
// than GradedResultsPerTest, which this program never stores, lock it too.
bool gradedRunAllowed(int count);

// "Test    9", "Test  12": the list's name of a test, as the list shows it before the
// student's marks are known.
std::string testListName(int testNumber);

// "Test  12  ××" in cp1250: the name with one mark for each of the count graded results.
// More than GradedResultsPerTest results show as that many marks and a plus sign.
std::string testListLine(int testNumber, int count);

// The refusal of a test whose lesson was not written; the menu's notice starts with it.
inline constexpr char LessonMissing[] = "Nebyla napsána předchozí lekce!";

// Why test N may not be written yet, or an empty text when it may. Course 1 words the
// missing test 8 differently on the double-click path.
QString testRefusal(int testNumber, bool doubleClick, const StudentData& student);

// What the information area writes before the test's title: course 1's tests 1-9 practise
// keys, every other test trains speed.
QString infoCaption(int testNumber);
// A note beside the title, for course 1's test 5 of the upper keys; empty for the others.
QString infoNote(int testNumber);
