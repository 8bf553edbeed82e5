// Reading the test text the student is to write.
#pragma once

#include "core/testtext.h"

#include <cstdint>
#include <optional>

// Test N of the working directory. A file that is missing, unreadable or that breaks the
// rules of a test text is reported in a message box and nothing is returned.
std::optional<TestParagraph> loadTestParagraph(int testNumber);

// Whether the working directory holds the file of test N.
bool testFileExists(int testNumber);
