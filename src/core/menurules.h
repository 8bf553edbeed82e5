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

// "Test  12  ××" in cp1250: one mark for each of the count graded results. More than three results,
// which this program never stores, show as three marks and a plus sign.
std::string testListLine(int testNumber, int count);

// Why test N may not be written yet, or an empty text when it may. Course 1 words the
// missing test 8 differently on the double-click path.
QString testRefusal(int testNumber, bool doubleClick, const StudentData& student);
