// The class directory as the class results read it: every student file of both courses in
// it, read without following a link and without opening anything but a regular file.
#pragma once

#include "core/classresults.h"

#include <QString>
#include <vector>

// Every student file of the class directory, sorted by code and course. Only regular files
// are read, never a link; anything else named like a student file, a file that cannot be
// read and one that is too large are reported and the others read. False with an error
// text when the directory itself cannot be listed.
bool readClassDirectory(const QString& dir, std::vector<ClassStudent>& students, Problems& problems,
                        QString& error);
