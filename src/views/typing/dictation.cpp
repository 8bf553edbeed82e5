/*
 * Drives the dictation recording through the player at four points of a run. Each method returns
 * at once unless dictation is on. Any player failure goes to giveUp, which clears available, so
 * every later call also returns at once and the run goes on silent. The paused flag pairs
 * pauseAtWrongKey with resumeAfterRightKey, so a run of wrong keys pauses only once and only a
 * paused player is resumed.
 */
#include "views/typing/dictation.h"

#include "platform/messagebox.h"

#include <cstdio>
#include <cstdlib>

namespace {
// With VORLEN_TRACE set, what the player does is told on standard error, so a run can be
// checked from outside.
void trace(const char* format, long long a = 0, long long b = 0) {
    // The environment is read once, at the first call, and kept for the rest of the process.
    static const bool Tracing = std::getenv("VORLEN_TRACE") != nullptr;
    if (!Tracing) return;
    std::fprintf(stderr, "dictation: ");
    std::fprintf(stderr, format, a, b);
    std::fprintf(stderr, "\n");
}
} // namespace

void Dictation::giveUp(const QString& error) {
    available = false;
    showMessage(error, "Diktát", MessageIcon::Stop);
}

void Dictation::playFromStart() {
    if (!on()) return;
    QString error;
    player_.fileName = recording;
    if (!player_.openFile(error) || !player_.play(error)) return giveUp(error);
    trace("start, %lld ms long", player_.length());
}

void Dictation::pauseAtWrongKey() {
    if (!on() || paused) return;
    QString error;
    if (!player_.pause(error)) return giveUp(error);
    paused = true;
    trace("pause at %lld ms", player_.position());
}

void Dictation::resumeAfterRightKey() {
    if (!on() || !paused) return;
    QString error;
    // The position is taken before seeking. For example, a pause at 4500 ms seeks back to 3500 ms,
    // while a pause at 800 ms or at the recording's end plays on with no seek.
    const std::int64_t position = player_.position();
    // One second back, so the student hears again what was missed.
    if (position > 1000 && position != player_.length() && !player_.seek(position - 1000, error))
        return giveUp(error);
    if (!player_.play(error)) return giveUp(error);
    paused = false;
    trace("resume at %lld ms from %lld ms", player_.position(), position);
}

void Dictation::stopAtEvaluation() {
    if (!on()) return;
    QString error;
    // The player is stopped, rewound and its file closed in that order, and the first failing step
    // gives up.
    if (!player_.stop(error) || !player_.rewind(error) || !player_.closeFile(error))
        return giveUp(error);
    trace("end");
}
