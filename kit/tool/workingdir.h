// Builds a complete working directory of a course from the kit's sources: the test texts,
// the test information, the settings, the bell schedule, the keyboard picture, the error
// sound, in course 2 the dictation recordings, and the class directory "trida" with the
// demo students' files.
#pragma once

#include "tool/source.h"

#include <QString>
#include <QStringList>

inline constexpr const char* ClassDirName = "trida";

struct KitOptions {
    bool dictation = true; // course 2: speak the recordings (slow; tests turn it off)
};

// Sources layout: courseN/tests/TestN.txt, courseN/info.txt, common/settings.txt,
// common/zvoneni.txt, class/students.txt. Every source is checked first; with any problem
// nothing is written and false returned. Notes tell what was skipped (no espeak-ng).
bool buildWorkingDirectory(const QString& sources, const QString& output, int course,
                           const KitOptions& options, Problems& problems, QStringList& notes);
