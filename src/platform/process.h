// Ending the program from inside nested modal windows, with an exit code.
#pragma once

// Ends the program at once; in the program this does not return. Tests install a hook
// that records the code instead, so callers return right after calling it.
void EndProgram(int exitCode);
void setEndProgramHook(void (*hook)(int exitCode));
