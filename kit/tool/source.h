// Reading the readable UTF-8 sources of the course kit and turning their text into the
// Kamenicky DOS code page that the program's course files are stored in.
#pragma once

#include "core/problem.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// A source file split into lines, without line ends; a final line end adds no line.
struct SourceFile {
    QString path;
    QStringList lines;
    void problem(Problems& problems, int line, const QString& what) const {
        problems.push_back({path, line, what});
    }
};

// Reads a UTF-8 source; a missing or unreadable file or invalid UTF-8 is a problem.
bool readSource(const QString& path, SourceFile& source, Problems& problems);

// Converts text to Kamenicky bytes. On a character the code page cannot hold, returns
// false and sets `bad` to it.
bool toKamenicky(const QString& text, std::string& dos, QChar& bad);
// A character named for a message: „x“ (U+0078).
QString nameOfChar(QChar c);
// A source line is a comment when it starts with "#".
bool isComment(const QString& line);
