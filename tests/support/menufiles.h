// Files the test menu reads, built for tests: the test information file, the keyboard
// picture and the records of graded results in a student file.
#pragma once

#include "support/workdir.h"

#include <string>

// "@NN" for test N (a leading zero below 10).
std::string InfoMarker(int test);
// A marker line and a description, CR LF line ends.
std::string InfoEntry(int test, const std::string& title, const std::string& description);
// Every test of the edition with the title "T" + N and the description "Popis N", then the
// at sign that ends the last description.
std::string InfoFileForAllTests();
// The information file above and a small keyboard picture, in the working directory.
void WriteMenuFiles(const WorkDir& dir);
// One scrambled two-line record of a graded result of the test.
std::string StoredRecord(int test);
