// One run of the program for one student: where the student's files are, what they say, and
// the test the student chose. The application owns it and hands it to the windows.
#pragma once

#include "core/student.h"

struct Session {
    StudentLocation location;
    Settings settings;
    StudentData student;
    int test = 1;          // the test chosen in the menu
    bool practice = false; // the chosen test is written for practice, not for a mark
    // The command-line parameters after the program name, UTF-8 as file names are.
    std::vector<std::string> parameters;
};
