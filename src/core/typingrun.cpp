/*
 * Runs one test attempt through three phases. Key-downs carry commands (Alt shortcuts, arrows,
 * lock keys), key presses carry characters that judge compares with expectedChar, and tick
 * measures the monotonic clock against the time limit; each returns a RunEvents set for the screen
 * to act on. A right key moves the position, and a right line end moves to the next line through
 * advanceLine. The last line end, the time limit or the screen's call to evaluate fixes the
 * result. After that, keys are ignored, except that after a time limit each key repeats the
 * evaluation.
 */
#include "core/typingrun.h"

#include "core/chartable.h"
#include "core/clock.h"
#include "core/edition.h"
#include "core/keys.h"

#include <algorithm>
#include <chrono>

namespace {
// Error marks show a line end as a pilcrow and a space as an ellipsis.
std::uint8_t displayForm(std::uint8_t c) {
    if (c == '\r') return static_cast<std::uint8_t>(PilcrowChar);
    if (c == ' ') return static_cast<std::uint8_t>(EllipsisChar);
    return c;
}

bool isRingLetter(std::uint8_t c) {
    return c == CapitalURing || c == SmallURing;
}

bool isArrow(int key) {
    return key == vk::Up || key == vk::Down;
}

const std::string NoLine;
} // namespace

RunClocks RunClocks::system() {
    return {[] {
                using namespace std::chrono;
                // steady_clock is not moved by changes of the system time, so the writing time
                // cannot jump.
                return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
            },
            &QDateTime::currentDateTime};
}

TypingRun::TypingRun(RunSetup setup, RunClocks clocks)
    : setup_(std::move(setup)), clocks_(std::move(clocks)), errorMarks_(ErrorMarksWidth, ' '),
      tempo_(startTempo(setup_.test)),
      dictationAllowed_(HasDictation && setup_.dictationAvailable) {}

const std::string& TypingRun::templateLine() const {
    // line_ is 1-based. Once it passes the last line, the index is out of range and the empty
    // NoLine is returned, so expectedChar gives 0.
    const auto index = static_cast<std::size_t>(line_ - 1);
    return index < setup_.paragraph.lines.size() ? setup_.paragraph.lines[index] : NoLine;
}

std::string TypingRun::shownTemplateLine() const {
    std::string shown = templateLine();
    // The stored CR is replaced for display only: a pilcrow with "~", where Enter is required,
    // otherwise a space.
    if (!shown.empty()) shown.back() = setup_.paragraph.hardLineEnds ? PilcrowChar : ' ';
    return shown;
}

std::uint8_t TypingRun::expectedChar() const {
    const std::string& line = templateLine();
    const auto position = static_cast<std::size_t>(position_);
    return position < line.size() ? static_cast<std::uint8_t>(line[position]) : 0;
}

std::string TypingRun::errorRowText() const {
    std::string count = std::to_string(errorCount_);
    const auto width = static_cast<std::size_t>(ErrorTotalWidth);
    // The count is padded on the left to ErrorTotalWidth columns, so 7 errors give "  7". A count
    // of four digits or more is not cut.
    if (count.size() < width) count.insert(0, width - count.size(), ' ');
    return errorMarks_ + count;
}

RunEvents TypingRun::keyDown(int key, ShiftState shift) {
    // After the time limit every key only shows the evaluation again.
    if (timeUp_) return evaluate();
    if (phase_ == RunPhase::Evaluated) return {};
    RunEvents events;
    if (key == vk::Capital || key == vk::NumLock || key == vk::Scroll)
        events |= RunEvent::LockKeyPressed;
    const std::uint8_t expected = expectedChar();
    // The ring key (Shift and the key right of the ů) starts a ů or Ů; its key-down does
    // nothing else.
    if ((key == vk::OemPlus || key == vk::Oem2) && shift == Modifier::Shift &&
        isRingLetter(expected)) {
        // Only the flag is set. keyPress turns a following u or ů into ů and U or Ů into Ů.
        ringPending_ = true;
        return events;
    }
    // Enter or the space bar where a line end is expected silences the warning beep until keyUp
    // switches it on again.
    if ((key == vk::Return || key == vk::Space) && expected == '\r') warningBeepOn_ = false;
    if (key == vk::Apps) events |= RunEvent::RefusedKey;
    if (key == 'D' && shift == Modifier::Alt) {
        keyboardShown_ = true;
        events |= RunEvent::KeyboardShown;
    }
    // While dictation runs the sound cannot be toggled, so the value saved when dictation began is
    // restored unchanged.
    if (key == 'J' && shift == Modifier::Alt && !dictationActive_) {
        metronomeSound_ = !metronomeSound_;
        events |= RunEvent::MetronomeToggled;
    }
    if (HasDictation && key == 'S' && shift == Modifier::Alt && dictationAllowed_) {
        // The voice replaces the metronome's beep while it dictates.
        dictationActive_ = !dictationActive_;
        if (dictationActive_) {
            metronomeSoundSaved_ = metronomeSound_;
            metronomeSound_ = false;
        } else {
            metronomeSound_ = metronomeSoundSaved_;
        }
        events |= RunEvent::DictationToggled;
    }
    // With 5 errors Alt K hides the keyboard and asks to leave; with 6 or more it does nothing.
    if (key == 'K' && shift == Modifier::Alt && errorCount_ < LeaveErrorLimit) {
        keyboardShown_ = false;
        events |= RunEvent::KeyboardHidden | RunEvent::LeaveRequested;
    }
    if (isArrow(key) && shift != Modifier::Alt) {
        // Arrows without Alt change the tempo in either phase before the evaluation, clamped
        // between MinTempo and MaxTempo.
        tempo_ = std::clamp(tempo_ + (key == vk::Up ? TempoStep : -TempoStep), MinTempo, MaxTempo);
        events |= RunEvent::TempoChanged;
    }
    // A time limit of 0 means none; the limit can only be set before the start, and only when the
    // permission file allows it.
    if (isArrow(key) && shift == Modifier::Alt && phase_ == RunPhase::WaitingForStart &&
        setup_.timeLimitAllowed) {
        timeLimitMinutes_ = std::clamp(
            timeLimitMinutes_ + (key == vk::Up ? TimeLimitStep : -TimeLimitStep), 0, MaxTimeLimit);
        events |= RunEvent::TimeLimitChanged;
    }
    return events;
}

RunEvents TypingRun::keyPress(std::uint8_t ch, std::uint8_t& inserted) {
    inserted = 0;
    if (timeUp_) return evaluate();
    if (phase_ == RunPhase::Evaluated) return {};
    // A composed ring letter ends the ring rule as the plain letter does.
    if (ringPending_ && (ch == 'u' || ch == 'U' || isRingLetter(ch))) {
        // Any other character leaves ringPending_ set for the next one.
        ch = (ch == 'u' || ch == SmallURing) ? SmallURing : CapitalURing;
        ringPending_ = false;
    }
    // Before the start only the space bar counts, and it starts the clock instead of being judged.
    // With the keyboard picture open, the press falls through to reach the code below.
    if (phase_ == RunPhase::WaitingForStart && !keyboardShown_)
        return ch == ' ' ? start() : RunEvents();
    // Where the text allows it, a space ends the line as Enter does.
    if (expectedChar() == '\r' && !setup_.paragraph.hardLineEnds && ch == ' ') ch = '\r';
    // While the keyboard picture is shown, in either phase, a space only hides it and no key is
    // judged.
    if (keyboardShown_) {
        if (ch != ' ') return {};
        keyboardShown_ = false;
        return RunEvent::KeyboardHidden;
    }
    // Backspace and the lone caron are dropped unjudged, so they are neither errors nor strokes.
    if (ch == '\b' || ch == Caron) return {};
    return judge(ch, inserted);
}

RunEvents TypingRun::start() {
    phase_ = RunPhase::Writing;
    writingStartedMs_ = clocks_.monotonicMs();
    dictationAllowed_ = false;
    return RunEvent::Started;
}

RunEvents TypingRun::judge(std::uint8_t ch, std::uint8_t& inserted) {
    // The caret stays on a position while wrong keys are pressed there.
    if (!lastKeyWrong_) ++caret_;
    judgedColumn_ = position_ + 1;
    RunEvents events = RunEvent::ColumnChanged;
    const std::uint8_t expected = expectedChar();
    if (ch != expected) {
        events |= RunEvent::DictationPause | markError(expected, ch);
        // The caret then stays put for the next key. For example, a wrong key and then a right one
        // at the same position move the caret once, as the position moves once.
        lastKeyWrong_ = true;
        return events;
    }
    events |= RunEvent::Accepted | RunEvent::DictationResume;
    wrongKeysHere_ = 0;
    lastKeyWrong_ = false;
    // position_ is still this key's 0-based column, so the beep comes when the column counter
    // shows 60.
    if (position_ == MarginColumn) events |= RunEvent::MarginBeep;
    // Uses the same weights and the same 16-bit wrap as the paragraph's stroke count.
    grossStrokes_ = static_cast<std::uint16_t>(grossStrokes_ + strokeWeight(ch));
    // A right line end goes into no line: inserted stays 0.
    if (ch == '\r') return events | advanceLine();
    inserted = ch;
    ++position_;
    return events;
}

RunEvents TypingRun::markError(std::uint8_t expected, std::uint8_t typed) {
    // Columns past ErrorMarksWidth get no mark, but the error is still counted.
    if (position_ < ErrorMarksWidth)
        errorMarks_[static_cast<std::size_t>(position_)] = static_cast<char>(displayForm(typed));
    lastExpected_ = displayForm(expected);
    // However often it is pressed, a wrong key counts once per position.
    if (++wrongKeysHere_ != 1) return RunEvent::WrongKey;
    // Three wrong keys at one position leave the last of them marked and add 1 here.
    // wrongKeysHere_ is reset by the next right key or line.
    ++errorCount_;
    return RunEvent::WrongKey | RunEvent::ErrorCounted;
}

RunEvents TypingRun::advanceLine() {
    ++line_;
    // After the last line end, line_ is lineCount() + 1 and the per-line state is left as it was,
    // because the run evaluates at once.
    if (line_ == lineCount() + 1) return RunEvent::ParagraphDone | evaluate();
    position_ = 0;
    judgedColumn_ = 0;
    caret_ = 0;
    lastKeyWrong_ = false;
    wrongKeysHere_ = 0;
    errorMarks_.assign(ErrorMarksWidth, ' ');
    return RunEvent::LineAdvanced;
}

RunEvents TypingRun::keyUp(int key) {
    // Only releases of Enter and the space bar have any effect.
    if (key != vk::Return && key != vk::Space) return {};
    // Course 1 switches the beep on right after a line advance, course 2 at a line end.
    if (CourseEdition == 2 ? expectedChar() == '\r' : position_ == 0) warningBeepOn_ = true;
    return {};
}

void TypingRun::readWritingClock() {
    // Whole seconds since the start, rounded down: 2999 ms give 2.
    const std::int64_t seconds = (clocks_.monotonicMs() - writingStartedMs_) / 1000;
    // With a time limit the writing time is never longer than the limit.
    const std::int64_t limit = timeLimitMinutes_ != 0 ? timeLimitMinutes_ * 60 : seconds;
    // Example: a 5-minute limit and 310 s of writing give 300. Without a limit the clamp keeps the
    // measured seconds.
    elapsedSeconds_ = static_cast<int>(std::clamp<std::int64_t>(seconds, 0, limit));
}

RunEvents TypingRun::tick() {
    if (phase_ != RunPhase::Writing) return {};
    readWritingClock();
    // A limit of 0 never ends the writing. Otherwise the writing ends at the first tick where the
    // clamped time reaches the limit.
    if (timeLimitMinutes_ == 0 || elapsedSeconds_ < timeLimitMinutes_ * 60) return {};
    keyboardShown_ = false;
    timeUp_ = true;
    return RunEvent::KeyboardHidden | RunEvent::TimeUp | evaluate();
}

RunEvents TypingRun::evaluate() {
    // Only while the writing runs: after the evaluation the time stays as it was evaluated.
    if (phase_ == RunPhase::Writing) readWritingClock();
    phase_ = RunPhase::Evaluated;
    warningBeepOn_ = true;
    // Each call takes a fresh time-of-day stamp, so an evaluation repeated after the time limit
    // has the same counts and a new stamp.
    evaluation_ = evaluationOf(ThisCourse, setup_.test, grossStrokes_, errorCount_, elapsedSeconds_,
                               clocks_.now());
    return RunEvent::Evaluated;
}

TypingRun::Beat TypingRun::metronomeBeat() const {
    // The sound follows metronomeSound_, which is off while dictation runs.
    return {tempo_ <= FlashTempoLimit, metronomeSound_};
}
