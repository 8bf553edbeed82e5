#include "platform/process.h"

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
