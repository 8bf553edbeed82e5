#include "platform/process.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
// Set by an orderly quit: the windows unwind, and nothing on the way may end the program
// with another code.
bool quitting = false;
} // namespace

Seam<void(int)>& endProgramSeam() {
    static Seam<void(int)> ending;
    return ending;
}

void endProgram(int exitCode) {
    if (quitting) return;
    if (const Seam<void(int)>& ending = endProgramSeam()) {
        ending(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

void quitProgram(int exitCode) {
    quitting = true;
    QCoreApplication::exit(exitCode);
}
