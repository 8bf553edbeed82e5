// Ending the program from inside nested modal windows, with an exit code.
#pragma once

#include "platform/seam.h"

// Ends the program at once; in the program this does not return. A test's function in the
// seam records the code instead, so callers return right after calling it.
void endProgram(int exitCode);
Seam<void(int exitCode)>& endProgramSeam();

// Ends the program the orderly way: every running event loop returns, the program's own
// with exitCode, and a loop started from now on returns at once. Whatever runs while the
// windows unwind may meet an error path (a box this closed reads as "no"); the endProgram
// calls it makes from then on do nothing, so the exit code stays.
void quitProgram(int exitCode);
