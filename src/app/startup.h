#pragma once

#include <string>
#include <vector>

// The whole program: returns its exit code.
int runProgram(int argc, char** argv);
// Application-wide settings made before the windows are created.
void setUpApplication();
// The windows, from the background's first showing to the program's end, once the
// application is set up, for the command-line parameters after the program name (UTF-8);
// returns the exit code. The restore socket and the termination signals are served meanwhile.
int runWindows(const std::vector<std::string>& parameters);
