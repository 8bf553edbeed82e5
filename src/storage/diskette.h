// The working diskette: before a graded result is stored in diskette mode, a diskette
// must be in drive A: and it must be the diskette of the student whose file was read.
#pragma once

#include "core/student.h"

enum class DisketteCheck { Continue, Abandon };

// Outside diskette mode: Continue at once. Otherwise asks until the marker "a:\lekce2."
// is found (Yes) or the student gives up (No: Abandon).
DisketteCheck checkWorkingDiskette(const StudentLocation& location);

// The first line of the diskette's student file equals the header of the student file that
// was read. A file that cannot be read does not match: the result is then not stored, as
// for a foreign diskette.
bool disketteMatchesStudent(const std::string& studentHeader);
