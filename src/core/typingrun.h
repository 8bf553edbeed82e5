// One run of a test: the student copies the paragraph line by line under its template.
// Every key is judged against the template character at the input position: a right key
// is accepted and counted, a wrong key is refused, marked and counted once per position.
// The run also keeps the clock with its optional time limit and the metronome, and ends
// in the evaluation. It draws nothing: each call returns what happened, and the typing
// screen shows it.
#pragma once

#include "core/evaluation.h"
#include "core/keys.h"
#include "core/testtext.h"

#include <QDateTime>
#include <QFlags>
#include <cstdint>
#include <functional>
#include <string>

// Windows-1250 codes of the letters the dead ring key makes, and of the caron that the dead
// caron key gives on its own (followed by a space); the caron is never typed into a line.
inline constexpr std::uint8_t CapitalURing = 0xD9; // Ů
inline constexpr std::uint8_t SmallURing = 0xF9;   // ů
inline constexpr std::uint8_t Caron = 0xA1;        // ˇ
// Characters shown for a line end and a space in the template and the error marks.
inline constexpr char PilcrowChar = '\xB6';
inline constexpr char EllipsisChar = '\x85';

inline constexpr int ErrorMarksWidth = 66;
inline constexpr int MaxTimeLimit = 60;
// The input line stays on this row; the rows above scroll up from the next line on.
inline constexpr int LastRow = 10;
// A right key in this column (counted from 0) sounds the margin beep.
inline constexpr int MarginColumn = 59;
// A row's error total stands right-aligned in this many columns after the marks.
inline constexpr int ErrorTotalWidth = 3;
// From this many errors on, Alt K no longer leaves the run.
inline constexpr int LeaveErrorLimit = 6;
// An arrow key moves the tempo by this much; Alt and an arrow move the time limit by this
// many minutes.
inline constexpr int TempoStep = 1;
inline constexpr int TimeLimitStep = 1;
// Up to this tempo the metronome light flashes with each beat.
inline constexpr int FlashTempoLimit = 200;

// Where the run reads the time: a clock that never jumps for the writing time, and the
// time of day for the evaluation stamp.
struct RunClocks {
    std::function<std::int64_t()> monotonicMs;
    std::function<QDateTime()> now;
    static RunClocks system();
};

enum class RunPhase {
    WaitingForStart, // the start panel: the clock starts with the space bar
    Writing,
    Evaluated, // by the last line end, by the time limit, or when the screen asks for it
};

// What a call changed, for the screen to show. Several can happen at once.
enum class RunEvent : std::uint32_t {
    Started = 1u << 0,          // the space bar started the clock
    KeyboardShown = 1u << 1,    // Alt D: the keyboard picture over the text
    KeyboardHidden = 1u << 2,   // the space bar closed it
    LockKeyPressed = 1u << 3,   // Caps Lock, Num Lock or Scroll Lock: switch them off again
    RefusedKey = 1u << 4,       // the context-menu key: "Nedovolený příkaz"
    LeaveRequested = 1u << 5,   // Alt K with fewer than 6 errors
    TempoChanged = 1u << 6,     // the arrows
    TimeLimitChanged = 1u << 7, // Alt and the arrows before the start
    MetronomeToggled = 1u << 8, // Alt J
    DictationToggled = 1u << 9, // Alt S before the start
    Accepted = 1u << 10,        // the key was right and goes into the line (a line end does not)
    WrongKey = 1u << 11,        // the key was refused and marked
    ErrorCounted = 1u << 12,    // ... and it was the first wrong key at this position
    MarginBeep = 1u << 13,      // a right key in the margin column
    LineAdvanced = 1u << 14,    // a line end: the next line is under way
    ParagraphDone = 1u << 15,   // the last line end: the evaluation follows
    Evaluated = 1u << 16,       // the evaluation is ready
    TimeUp = 1u << 17,          // the time limit ended the writing
    DictationPause = 1u << 18,  // a wrong key pauses the recording
    DictationResume = 1u << 19, // the next right key plays on
    ColumnChanged = 1u << 20,   // a key reached the judging: the column counter moves
};

Q_DECLARE_FLAGS(RunEvents, RunEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(RunEvents)

struct RunSetup {
    int test = 0;
    TestParagraph paragraph;
    bool timeLimitAllowed = false;   // the student's permission file allows Alt and the arrows
    bool dictationAvailable = false; // a recording was found for the test
};

class TypingRun {
  public:
    TypingRun(RunSetup setup, RunClocks clocks);

    // A key-down with its virtual-key code and shift state.
    RunEvents keyDown(int key, ShiftState shift);
    // One character of a key press, in Windows-1250. `inserted` is the character that goes
    // into the input line, 0 for none (a refused key, a line end, a key outside the writing).
    RunEvents keyPress(std::uint8_t ch, std::uint8_t& inserted);
    // A key release.
    RunEvents keyUp(int key);
    // The clock's tick: the writing time is read from the monotonic clock, so a late or
    // missed tick never changes it; at the time limit the writing ends.
    RunEvents tick();
    // The evaluation, reached by the run itself or asked for by the screen. Repeated after
    // the time limit, it takes a new stamp. From then on no key is judged: a click into the
    // input line beside the evaluation panel gives it no keys to count or commands to obey.
    RunEvents evaluate();

    // A metronome beat: whether it flashes (not above 200 a minute, where flashes would
    // merge) and whether it sounds.
    struct Beat {
        bool flash;
        bool sound;
    };
    Beat metronomeBeat() const;

    RunPhase phase() const { return phase_; }
    bool timeUp() const { return timeUp_; }
    bool keyboardShown() const { return keyboardShown_; }
    int lineCount() const { return static_cast<int>(setup_.paragraph.lines.size()); }
    int line() const { return line_; }       // 1-based; lineCount() + 1 once done
    int column() const { return position_; } // input position in the line, from 0
    // The column counter: the position of the last judged key, from 1.
    int judgedColumn() const { return judgedColumn_; }
    int caretColumns() const { return caret_; } // columns the caret has moved along the line
    const std::string& templateLine() const;    // with its CR
    // The template as shown: the line end as a pilcrow where Enter is needed, else a space.
    std::string shownTemplateLine() const;
    std::uint8_t expectedChar() const;
    // The error marks of the line (a space or the last wrong key in each column) and the
    // run's error count after them.
    const std::string& errorMarks() const { return errorMarks_; }
    std::string errorRowText() const;
    // The character over the position of the last wrong key, in its displayed form.
    std::uint8_t lastExpectedShown() const { return lastExpected_; }
    std::uint16_t grossStrokes() const { return grossStrokes_; }
    int errorCount() const { return errorCount_; }
    int elapsedSeconds() const { return elapsedSeconds_; }
    int timeLimitMinutes() const { return timeLimitMinutes_; }
    int tempo() const { return tempo_; }
    bool metronomeSound() const { return metronomeSound_; }
    bool dictationActive() const { return dictationActive_; }
    bool dictationAllowed() const { return dictationAllowed_; }
    bool ringPending() const { return ringPending_; }
    // Off while a line end is typed, on after it and at the evaluation.
    bool warningBeepOn() const { return warningBeepOn_; }
    const Evaluation& evaluation() const { return evaluation_; }
    const RunSetup& setup() const { return setup_; }

  private:
    RunEvents start();
    RunEvents judge(std::uint8_t ch, std::uint8_t& inserted);
    RunEvents markError(std::uint8_t expected, std::uint8_t typed);
    RunEvents advanceLine();
    void readWritingClock();

    RunSetup setup_;
    RunClocks clocks_;
    RunPhase phase_ = RunPhase::WaitingForStart;
    bool timeUp_ = false;
    bool keyboardShown_ = false;
    int line_ = 1;
    int position_ = 0;
    int judgedColumn_ = 0;
    int caret_ = 0;
    bool lastKeyWrong_ = false;
    int wrongKeysHere_ = 0;
    bool ringPending_ = false;
    std::string errorMarks_;
    std::uint8_t lastExpected_ = 0;
    std::uint16_t grossStrokes_ = 0;
    int errorCount_ = 0;
    std::int64_t writingStartedMs_ = 0;
    int elapsedSeconds_ = 0;
    int timeLimitMinutes_ = 0;
    int tempo_;
    bool metronomeSound_ = true;
    bool metronomeSoundSaved_ = true;
    bool dictationActive_ = false;
    bool dictationAllowed_;
    bool warningBeepOn_ = true;
    Evaluation evaluation_;
};
