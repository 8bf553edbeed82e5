// Something wrong in a file a tool or the set-up reads: the file, the line (0 when the
// whole file is meant) and what is wrong, in Czech.
#pragma once

#include <QString>
#include <vector>

struct Problem {
    QString file;
    int line = 0;
    QString what;
    // "file:line: what", or "file: what" for the whole file.
    QString text() const;
};
using Problems = std::vector<Problem>;
