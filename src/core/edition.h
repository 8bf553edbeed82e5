// The course edition is fixed when the program is built: vorlen-k1 is course 1
// (tests 1-20, lesson levels), vorlen-k2 is course 2 (tests 10-30, dictation).
#pragma once

#ifndef VORLEN_COURSE_EDITION
#error "VORLEN_COURSE_EDITION must be 1 or 2"
#endif

inline constexpr int CourseEdition = VORLEN_COURSE_EDITION;
static_assert(CourseEdition == 1 || CourseEdition == 2);

inline constexpr int FirstTest = CourseEdition == 2 ? 10 : 1;
inline constexpr int LastTest = CourseEdition == 2 ? 30 : 20;
// List item i of the menu stands for test i + ListOffset.
inline constexpr int ListOffset = FirstTest;
inline constexpr int TestCount = LastTest - FirstTest + 1;
inline constexpr bool HasDictation = CourseEdition == 2;

// Name of the student file before the extension.
inline constexpr const char* StudentFileStem = CourseEdition == 2 ? "tfil2" : "tfil";
