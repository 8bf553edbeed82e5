#include "platform/process.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
void (*endHook)(int) = nullptr;
}

void EndProgram(int exitCode) {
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

void QuitProgram(int exitCode) {
    endHook = [](int) {};
    QCoreApplication::exit(exitCode);
}
