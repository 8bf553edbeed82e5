// The two courses: their tests, the names of their files and whether they play dictation.
// The program is built for one of them (core/edition.h); the class results and the course
// kit serve both.
#pragma once

#include <array>

struct Course {
    int number;
    int firstTest, lastTest;
    const char* studentFileStem; // student file name before the extension
    const char* infoFile;        // test information file
    bool hasDictation;
};

// Course 1: tests 1-20, lesson levels; course 2: tests 10-30 with dictation.
inline constexpr std::array<Course, 2> Courses = {{
    {1, 1, 20, "tfil", "pomtest1.w", false},
    {2, 10, 30, "tfil2", "pomtest2.w", true},
}};

// The course of that number, 1 or 2.
constexpr const Course& courseOf(int number) {
    return Courses.at(number - 1);
}
