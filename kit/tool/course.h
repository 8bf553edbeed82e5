// What the kit writes differs between the two courses; the tool serves both, so the
// course is a run-time choice here.
#pragma once

#include <string>

struct KitCourse {
    int course;
    int firstTest, lastTest;
    std::string infoFile;    // test information file
    std::string studentStem; // student file name before the extension
    bool dictation;          // course 2 plays dictation recordings
};

// Course 1: tests 1-20; course 2: tests 10-30 with dictation.
inline KitCourse kitCourseOf(int course) {
    if (course == 1) return {1, 1, 20, "pomtest1.w", "tfil", false};
    return {2, 10, 30, "pomtest2.w", "tfil2", true};
}
