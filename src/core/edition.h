// The course edition is fixed when the program is built: vorlen-k1 is course 1
// (tests 1-20, lesson levels), vorlen-k2 is course 2 (tests 10-30, dictation).
#pragma once

#include "core/courses.h"

#ifndef VORLEN_COURSE_EDITION
#error "VORLEN_COURSE_EDITION must be 1 or 2"
#endif

inline constexpr int CourseEdition = VORLEN_COURSE_EDITION;
static_assert(CourseEdition == 1 || CourseEdition == 2);
// What the course table says of this program's course.
inline constexpr const Course& ThisCourse = courseOf(CourseEdition);

inline constexpr int FirstTest = ThisCourse.firstTest;
inline constexpr int LastTest = ThisCourse.lastTest;
// List item i of the menu stands for test i + ListOffset.
inline constexpr int ListOffset = FirstTest;
inline constexpr int TestCount = LastTest - FirstTest + 1;
inline constexpr bool HasDictation = ThisCourse.hasDictation;

// Name of the student file before the extension.
inline constexpr const char* StudentFileStem = ThisCourse.studentFileStem;
