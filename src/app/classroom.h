// A start from the desktop menu: the program is called with ClassroomOption alone, and the
// system-wide classroom set-up (VORLEN_CONFIG, or the installed file under /etc) gives the
// course folder, the class folder and the rule for the student code.
#pragma once

#include <optional>
#include <string>
#include <vector>

inline const char* const ClassroomOption = "--trida";

// When the parameters are ClassroomOption alone, reads the set-up, changes into the course
// folder and puts the class folder and the logged-in student's code in place of the
// parameters, as if the program had been started there with them. A wrong set-up is told
// on standard error, and in a box when there is a display, and gives the exit code 1.
// Nothing when the program goes on.
std::optional<int> applyClassroomStart(int argc, char** argv, std::vector<std::string>& parameters);
