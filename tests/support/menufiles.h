// Files the test menu reads, built for tests: the test information file, the keyboard
// picture and the records of graded results in a student file.
#pragma once

#include "support/infofile.h"
#include "support/workdir.h"

#include <string>

// The information file of every test and a small keyboard picture, in the working directory.
void writeMenuFiles(const WorkDir& dir);
// One scrambled two-line record of a graded result of the test.
std::string storedRecord(int test);
