/*
 * Supplies the default monotonic millisecond source and restores the run globals to their declared
 * defaults, except that ErrorMarks becomes 66 spaces instead of empty.
 */
#include "typing/typingstate.h"

#include <chrono>

// Time since steady_clock's epoch; only differences between two readings are meaningful.
std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ResetTypingState() {
    CurrentLine = 1;
    WaitingForStart = false;
    KeepInputFocus = false;
    TemplateLine.clear();
    ErrorMarks.assign(ErrorMarksWidth, ' ');
    CaretOffset = 0;
    LastKeyWrong = false;
    WrongKeysHere = 0;
    RingPending = false;
    GrossStrokes = 0;
    ErrorCount = 0;
    ElapsedSeconds = 0;
    TimeLimitMinutes = 0;
    TimeUp = false;
    MetronomeTempo = 100;
    MetronomeSound = true;
    MetronomeSoundSaved = true;
    MetronomeFlash = false;
}
