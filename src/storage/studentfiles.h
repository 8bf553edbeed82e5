// Reading the student's files into the session, with the messages the program shows when
// one is missing or cannot be read.
#pragma once

#include "core/session.h"

enum class LoadResult {
    Loaded,
    StudentFileMissing, // the "kk" box was shown; the program ends with exit code 1
    ReadError           // a file could not be read; the error was shown once
};
// Locates the student's files from the session's parameters and reads the settings, the
// lesson progress (course 1), the student file and the permission file.
LoadResult loadStudentFiles(Session& session);

// Moves the marked lesson file back to its plain name; failures are ignored.
void restoreLessonFile(const StudentLocation& location);
