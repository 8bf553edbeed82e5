#include "platform/process.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
void (*endHook)(int) = nullptr;
}

void endProgram(int exitCode) {
    if (endHook) {
        endHook(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

void setEndProgramHook(void (*hook)(int)) {
    endHook = hook;
}

void quitProgram(int exitCode) {
    endHook = [](int) {};
    QCoreApplication::exit(exitCode);
}
