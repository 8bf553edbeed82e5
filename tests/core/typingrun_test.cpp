/*
 * Tests TypingRun, the state of one typing run over a test paragraph, through a fixture that owns
 * both of its clocks. Each run is built from readTestParagraph's result with a millisecond clock
 * and a wall clock that read the fixture's fields, so a test moves time by changing those fields.
 * Control keys go through keyDown and characters through keyPress; the fixture's helpers mirror
 * the characters the run inserts into an input line. The tests follow a run from WaitingForStart
 * through Writing to Evaluated, checking the events each call reports, the counts, the shown lines
 * and the final evaluation.
 */
#include "core/clock.h"
#include "core/edition.h"
#include "core/keys.h"
#include "core/typingrun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
// A run of a test text with clocks the test sets.
class RunTest : public ::testing::Test {
  protected:
    // Replaces any earlier run in place with emplace, so one test can open several runs in turn;
    // after a reopen the tests use run_ or the newly returned reference.
    TypingRun& open(const std::string& text, int test = 10, bool timeLimitAllowed = false,
                    bool dictation = false) {
        // Both clock lambdas capture this and read ms_ and now_ at each call, so later changes to
        // those fields are seen by the run without any other call.
        run_.emplace(RunSetup{test, readTestParagraph(text), timeLimitAllowed, dictation},
                     RunClocks{[this] { return ms_; }, [this] { return now_; }});
        return *run_;
    }
    // Types the characters one by one; returns what each call reported, joined, and the
    // characters that went into the input line.
    RunEvents type(const std::string& chars) {
        // Events of every key are OR'ed together, so the result tells whether any key in the
        // string reported a flag.
        RunEvents all;
        for (const char c : chars) {
            // Reset for each key so a key that inserts nothing leaves line_ unchanged.
            std::uint8_t inserted = 0;
            all |= run_->keyPress(static_cast<std::uint8_t>(c), inserted);
            if (inserted != 0) line_ += static_cast<char>(inserted);
            // Column 0 after a key means the input line is empty again, as after a line advance,
            // so the mirror is cleared to match the screen.
            if (run_->column() == 0) line_.clear();
        }
        return all;
    }
    // Before the start a space starts the run; while writing the same call types an ordinary
    // space.
    RunEvents start() { return type(" "); }
    RunEvents alt(char key) { return run_->keyDown(key, Modifier::Alt); }
    // Only the monotonic clock advances; now_ stays put, so the wall stamp of an evaluation moves
    // only when a test sets now_.
    RunEvents tick(int ms) {
        ms_ += ms;
        return run_->tick();
    }

    std::optional<TypingRun> run_;
    std::string line_; // the input line as the screen fills it
    // Starts far from zero, so the run must measure writing time as a difference from its own
    // start reading.
    std::int64_t ms_ = 5'000'000;
    QDateTime now_ = QDateTime(QDate(2026, 12, 7), QTime(8, 40, 0));
};

// Builds the expected error-mark row: the given marks padded with spaces to ErrorMarksWidth.
std::string marksWith(const std::string& start) {
    return start + std::string(ErrorMarksWidth - start.size(), ' ');
}
} // namespace

// Before the start only the space bar does anything: letters count no error and ticks report
// nothing.
TEST_F(RunTest, BeforeTheStartOnlyTheSpaceBarStarts) {
    TypingRun& run = open("ab\r\n&");
    EXPECT_EQ(run.phase(), RunPhase::WaitingForStart);
    EXPECT_EQ(run.shownTemplateLine(), "ab ");
    EXPECT_EQ(type("lx"), RunEvents());
    EXPECT_EQ(run.errorCount(), 0);
    EXPECT_EQ(run.tick(), RunEvents()) << "the clock runs only while writing";
    EXPECT_EQ(start(), RunEvents(RunEvent::Started));
    EXPECT_EQ(run.phase(), RunPhase::Writing);
    EXPECT_EQ(line_, "") << "the starting space is not typed";
    EXPECT_EQ(run.column(), 0);
}

// All steps share one run, so every row's expected numbers are cumulative; for example after "x",
// "x", "a" the errors are 1, not 2, and the gross count is 1 for the accepted "a".
TEST_F(RunTest, JudgesEachKeyAgainstTheTemplate) {
    // Each step types characters and checks the state after them.
    const struct {
        const char* keys;
        int errors, gross, line;
        std::string marks;
        std::string typed;
    } steps[] = {
        {"x", 1, 0, 1, marksWith("x"), ""},
        {"x", 1, 0, 1, marksWith("x"), ""}, // the same position counts once
        {"a", 1, 1, 1, marksWith("x"), "a"},
        {"y", 2, 1, 1, marksWith("xy"), "a"},
        {"z", 2, 1, 1, marksWith("xz"), "a"}, // the last wrong key is marked
        {"b", 2, 2, 1, marksWith("xz"), "ab"},
        {"\r", 2, 3, 2, marksWith(""), ""}, // the line end counts and advances
        {"C", 3, 3, 2, marksWith("C"), ""}, // letters are told by case
        {"c", 3, 4, 2, marksWith("C"), "c"},
        {"\b", 3, 4, 2, marksWith("C"), "c"},       // backspace does nothing
        {"\xA1", 3, 4, 2, marksWith("C"), "c"},     // nor does a lone caron
        {"\x03", 4, 4, 2, marksWith("C\x03"), "c"}, // Ctrl C is a wrong character
        {"\r", 4, 4, 2, marksWith("C\xB6"), "c"},   // Enter mid-line shows as a pilcrow
        {" ", 4, 4, 2, marksWith("C\x85"), "c"},    // a space mid-line as an ellipsis
    };
    // The "&" marker makes the line ends soft, and the template has two lines.
    TypingRun& run = open("ab\r\ncd\r\n&");
    start();
    for (const auto& s : steps) {
        type(s.keys);
        EXPECT_EQ(run.errorCount(), s.errors) << s.keys;
        EXPECT_EQ(run.grossStrokes(), s.gross) << s.keys;
        EXPECT_EQ(run.line(), s.line) << s.keys;
        EXPECT_EQ(run.errorMarks(), s.marks) << s.keys;
        EXPECT_EQ(line_, s.typed) << s.keys;
    }
    // The error row is the marks followed by the error count, here 4.
    EXPECT_EQ(run.errorRowText(), marksWith("C\x85") + "  4");
}

// A first wrong key at a position both counts an error and pauses dictation; a second wrong key
// there only reports WrongKey.
TEST_F(RunTest, WhatEachKeyReports) {
    TypingRun& run = open("ab\r\ncd\r\n&");
    start();
    const RunEvents wrong = type("x");
    EXPECT_TRUE(wrong.testFlag(RunEvent::WrongKey));
    EXPECT_TRUE(wrong.testFlag(RunEvent::ErrorCounted));
    EXPECT_TRUE(wrong.testFlag(RunEvent::DictationPause));
    EXPECT_FALSE(wrong.testFlag(RunEvent::Accepted));
    EXPECT_EQ(run.lastExpectedShown(), 'a');
    EXPECT_EQ(run.judgedColumn(), 1);
    const RunEvents again = type("y");
    EXPECT_TRUE(again.testFlag(RunEvent::WrongKey));
    EXPECT_FALSE(again.testFlag(RunEvent::ErrorCounted));
    const RunEvents right = type("a");
    EXPECT_TRUE(right.testFlag(RunEvent::Accepted));
    EXPECT_TRUE(right.testFlag(RunEvent::DictationResume));
    // The judged column stays 1 through the wrong keys and the right one, while the caret moves
    // only on accepted characters.
    EXPECT_EQ(run.judgedColumn(), 1);
    EXPECT_EQ(run.caretColumns(), 1) << "the caret stood still while the keys were wrong";
    type("b");
    EXPECT_EQ(run.caretColumns(), 2);
    const RunEvents end = type("\r");
    EXPECT_TRUE(end.testFlag(RunEvent::LineAdvanced));
    EXPECT_EQ(run.caretColumns(), 0);
    EXPECT_EQ(run.judgedColumn(), 0);
    EXPECT_EQ(run.shownTemplateLine(), "cd ");
}

// Each case types "ab " then Enter; the space at the line end either ends the line (soft) or
// counts an error and leaves the line at 1 (hard).
TEST_F(RunTest, LineEndsSoftAndHard) {
    const struct {
        const char* text;
        int line, errors;
        std::string shownEnd;
    } cases[] = {
        // "&": a space ends the line as Enter does.
        {"ab\r\ncd\r\n&", 2, 0, " "},
        // "~": every line end is typed with Enter; a space there is an error.
        {"ab\r\ncd\r\n~", 1, 1, "\xB6"},
    };
    for (const auto& c : cases) {
        TypingRun& run = open(c.text);
        // The shown template line has its line end at index 2: a space for soft ends, a pilcrow
        // byte for hard ones.
        EXPECT_EQ(run.shownTemplateLine().substr(2), c.shownEnd) << c.text;
        start();
        type("ab ");
        EXPECT_EQ(run.line(), c.line) << c.text;
        EXPECT_EQ(run.errorCount(), c.errors) << c.text;
        type("\r");
        EXPECT_EQ(run.line(), 2) << c.text << ": Enter always ends the line";
    }
    // run_ now holds the last case, the "~" paragraph, where the space was judged against a line
    // end.
    EXPECT_EQ(run_->lastExpectedShown(), 0xB6) << "the wrong space was shown a pilcrow";
}

// Gross counts follow the weights: "A" brings 2, "Č" 4 more to 6, "č" 1 more to 7; the keys are
// Windows-1250 bytes matched against the converted DOS template.
TEST_F(RunTest, CapitalsAndCzechLettersWeighByTheTable) {
    TypingRun& run = open("A\x80\x87\r\n&"); // DOS bytes: A Č č
    start();
    const struct {
        const char* keys;
        int gross;
    } steps[] = {{"A", 2}, {"\xC8", 6}, {"\xE8", 7}};
    for (const auto& s : steps) {
        type(s.keys);
        EXPECT_EQ(run.grossStrokes(), s.gross) << s.keys;
    }
    EXPECT_EQ(run.errorCount(), 0);
    EXPECT_EQ(line_, "A\xC8\xE8");
}

// The ring rule is set only by the ring key's key-down when the expected letter is a ring letter,
// and any composed letter typed next ends it.
TEST_F(RunTest, RingKeyBeforeAURingLetter) {
    TypingRun& run = open("\xA6\x96u\r\n&"); // DOS bytes: Ů ů u
    start();
    // The ring key's key-down before Ů starts the ring rule; its characters are composed.
    EXPECT_EQ(run.keyDown(vk::Oem2, Modifier::Shift), RunEvents());
    EXPECT_TRUE(run.ringPending());
    type("U");
    EXPECT_FALSE(run.ringPending());
    EXPECT_EQ(run.keyDown(vk::OemPlus, Modifier::Shift), RunEvents());
    type("\xF9"); // a composed ů ends the rule as well
    EXPECT_FALSE(run.ringPending());
    // The rule is over: a plain u stays a u.
    type("u");
    EXPECT_EQ(run.errorCount(), 0);
    EXPECT_EQ(line_, "\xD9\xF9u");
    // The three letters Ů, ů and u together weigh 6 strokes.
    EXPECT_EQ(run.grossStrokes(), 6);
    // Before another letter the ring key does not start the rule.
    open("ab\r\n&");
    run_->keyDown(vk::Oem2, Modifier::Shift);
    EXPECT_FALSE(run_->ringPending());
}

// The beep comes with the 60th key of a line, whether that key is a letter or, for a 59-character
// line, its Enter; the last Enter also evaluates the run.
TEST_F(RunTest, MarginBeepInTheSixtiethColumn) {
    TypingRun& run = open(std::string(60, 'a') + "\r\n" + std::string(59, 'b') + "\r\n&");
    start();
    EXPECT_FALSE(type(std::string(59, 'a')).testFlag(RunEvent::MarginBeep));
    EXPECT_TRUE(type("a").testFlag(RunEvent::MarginBeep));
    EXPECT_FALSE(type("\r" + std::string(59, 'b')).testFlag(RunEvent::MarginBeep));
    EXPECT_TRUE(type("\r").testFlag(RunEvent::MarginBeep)) << "a line of 59 beeps at its Enter";
    EXPECT_EQ(run.phase(), RunPhase::Evaluated);
}

TEST_F(RunTest, LinesAdvanceToTheLastRowAndTheLastLineEvaluates) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "r" + std::to_string(i) + "\r\n";
    TypingRun& run = open(text + "&");
    EXPECT_EQ(run.lineCount(), 12);
    start();
    for (int i = 1; i <= 10; ++i) {
        const RunEvents e = type("r" + std::to_string(i) + "\r");
        EXPECT_TRUE(e.testFlag(RunEvent::LineAdvanced)) << i;
        EXPECT_EQ(run.line(), i + 1);
    }
    // Line 11 is written on the last row, whose rows above scroll.
    EXPECT_EQ(run.line(), 11);
    EXPECT_GT(run.line(), LastRow);
    EXPECT_EQ(run.shownTemplateLine(), "r11 ");
    type("r11\r");
    const RunEvents done = type("r12\r");
    EXPECT_TRUE(done.testFlag(RunEvent::ParagraphDone));
    EXPECT_TRUE(done.testFlag(RunEvent::Evaluated));
    // The final line end reports the paragraph done and the evaluation instead of an advance.
    EXPECT_FALSE(done.testFlag(RunEvent::LineAdvanced));
    EXPECT_EQ(run.phase(), RunPhase::Evaluated);
    EXPECT_EQ(type("abc"), RunEvents()) << "after the evaluation no key is judged";
}

// Alt K asks to leave before the start and while writing with fewer than six errors; each "x"
// before a letter is a wrong key at a new position, so "xaxbxcxdxe" makes 5 errors.
TEST_F(RunTest, AltKLeavesUnlessSixErrorsWereMade) {
    TypingRun& run = open("abcdefgh\r\n&");
    EXPECT_TRUE(alt('K').testFlag(RunEvent::LeaveRequested));
    start();
    EXPECT_TRUE(alt('K').testFlag(RunEvent::LeaveRequested))
        << "the screen refuses it while writing";
    type("xaxbxcxdxe");
    ASSERT_EQ(run.errorCount(), 5);
    EXPECT_TRUE(alt('K').testFlag(RunEvent::LeaveRequested));
    type("xf");
    ASSERT_EQ(run.errorCount(), 6);
    alt('D');
    // With six errors and the keyboard picture open, Alt K reports nothing and the picture stays
    // shown.
    EXPECT_FALSE(alt('K').testFlag(RunEvent::LeaveRequested));
    EXPECT_TRUE(run.keyboardShown()) << "from six errors on Alt K is not taken at all";
}

// The space bar closes the keyboard picture instead of starting the run.
TEST_F(RunTest, KeyboardPictureTakesTheSpaceBar) {
    TypingRun& run = open("ab\r\ncd\r\n&");
    EXPECT_TRUE(alt('D').testFlag(RunEvent::KeyboardShown));
    EXPECT_TRUE(start().testFlag(RunEvent::KeyboardHidden)) << "the space closes the picture";
    EXPECT_EQ(run.phase(), RunPhase::WaitingForStart);
    start();
    type("ab");
    alt('D');
    // At a soft line end the space becomes Enter, which the picture swallows.
    EXPECT_EQ(start(), RunEvents());
    EXPECT_TRUE(run.keyboardShown());
    EXPECT_EQ(run.line(), 1);
    EXPECT_EQ(run.errorCount(), 0);
    alt('D');
    EXPECT_EQ(type("x"), RunEvents()) << "no other key reaches the text under the picture";
}

TEST_F(RunTest, OtherKeysOfTheKeyDown) {
    TypingRun& run = open("ab\r\n&");
    const struct {
        int key;
        ShiftState shift;
        RunEvent event;
    } cases[] = {
        {vk::Capital, {}, RunEvent::LockKeyPressed},
        {vk::NumLock, {}, RunEvent::LockKeyPressed},
        {vk::Scroll, Modifier::Shift, RunEvent::LockKeyPressed},
        {vk::Apps, {}, RunEvent::RefusedKey},
        {'J', Modifier::Alt, RunEvent::MetronomeToggled},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(run.keyDown(c.key, c.shift).testFlag(c.event)) << c.key;
    // Alt combined with Shift is not an Alt shortcut, and Ctrl K reports nothing.
    EXPECT_EQ(run.keyDown('D', Modifier::Alt | Modifier::Shift), RunEvents())
        << "Alt alone, not with Shift";
    EXPECT_EQ(run.keyDown('K', Modifier::Ctrl), RunEvents());
}

TEST_F(RunTest, TempoAndMetronome) {
    // Test 30 starts at tempo 196; every one of 110 Up presses reports TempoChanged and the tempo
    // ends at MaxTempo, then 300 Shift Down presses bring it to MinTempo.
    TypingRun& run = open("ab\r\n&", 30); // starts at the fair speed of its row, 196
    EXPECT_EQ(run.tempo(), 196);
    for (int i = 0; i < 110; ++i)
        EXPECT_TRUE(run.keyDown(vk::Up, {}).testFlag(RunEvent::TempoChanged));
    EXPECT_EQ(run.tempo(), MaxTempo);
    for (int i = 0; i < 300; ++i)
        run.keyDown(vk::Down, Modifier::Shift);
    EXPECT_EQ(run.tempo(), MinTempo);
    const struct {
        int tempo;
        bool flash;
    } beats[] = {{200, true}, {201, false}};
    for (const auto& b : beats) {
        while (run.tempo() < b.tempo)
            run.keyDown(vk::Up, {});
        EXPECT_EQ(run.metronomeBeat().flash, b.flash) << b.tempo;
        EXPECT_TRUE(run.metronomeBeat().sound);
    }
    alt('J');
    EXPECT_FALSE(run.metronomeBeat().sound) << "Alt J silences the metronome";
    // Reopening builds a fresh run, so the sound silenced by Alt J is on again.
    EXPECT_TRUE(open("ab\r\n&", 30).metronomeSound()) << "the next run starts with its sound";
}

// Alt Up and Alt Down clamp the limit between 0 and MaxTimeLimit; the 61 and 62 presses go past
// both ends.
TEST_F(RunTest, TimeLimitIsSetBeforeTheStartAndEndsOnItsTick) {
    TypingRun& run = open("ab\r\n&", 10, true);
    for (int i = 0; i < 61; ++i)
        run.keyDown(vk::Up, Modifier::Alt);
    EXPECT_EQ(run.timeLimitMinutes(), MaxTimeLimit);
    for (int i = 0; i < 62; ++i)
        run.keyDown(vk::Down, Modifier::Alt);
    EXPECT_EQ(run.timeLimitMinutes(), 0);
    EXPECT_TRUE(run.keyDown(vk::Up, Modifier::Alt).testFlag(RunEvent::TimeLimitChanged));
    start();
    EXPECT_EQ(run.keyDown(vk::Up, Modifier::Alt), RunEvents())
        << "the limit is fixed once writing runs";
    EXPECT_EQ(run.timeLimitMinutes(), 1);
    // With a one-minute limit the first 59 one-second ticks report nothing and the 60th ends the
    // run.
    for (int i = 1; i <= 59; ++i)
        EXPECT_EQ(tick(1000), RunEvents()) << i;
    EXPECT_EQ(run.elapsedSeconds(), 59);
    const RunEvents sixtieth = tick(1000);
    EXPECT_TRUE(sixtieth.testFlag(RunEvent::TimeUp));
    EXPECT_TRUE(sixtieth.testFlag(RunEvent::Evaluated));
    EXPECT_TRUE(run.timeUp());
    EXPECT_EQ(run.evaluation().writingSeconds, 60);
    // Any key afterwards evaluates again, with a new stamp and the same time.
    now_ = now_.addSecs(5);
    ms_ += 9000;
    EXPECT_TRUE(run.keyDown('A', {}).testFlag(RunEvent::Evaluated));
    EXPECT_EQ(run.evaluation().stamp, now_);
    EXPECT_EQ(run.evaluation().writingSeconds, 60);
    // Starts nonzero so the check proves keyPress cleared it and inserted no character.
    std::uint8_t inserted = 1;
    EXPECT_TRUE(run.keyPress('a', inserted).testFlag(RunEvent::Evaluated));
    EXPECT_EQ(inserted, 0);
}

// Writing time is whole seconds of monotonic time: one 2500 ms tick gives 2, and with a one-minute
// limit 61.5 s is held at 60.
TEST_F(RunTest, WritingTimeComesFromTheMonotonicClock) {
    const struct {
        const char* what;
        bool limit;
        std::vector<int> ticks; // ms between ticks
        int seconds;
    } cases[] = {
        {"a stalled loop: one late tick", false, {2500}, 2},
        {"late tick at the limit", true, {59'000, 2500}, 60},
        {"without a limit the clock goes on", false, {75'000}, 75},
        {"no tick at all before the evaluation", false, {}, 0},
    };
    for (const auto& c : cases) {
        TypingRun& run = open("ab\r\n&", 10, c.limit);
        if (c.limit) run.keyDown(vk::Up, Modifier::Alt);
        start();
        for (const int ms : c.ticks)
            tick(ms);
        // Runs that did not time out are evaluated by hand so every case has an evaluation.
        if (!run.timeUp()) run.evaluate();
        EXPECT_EQ(run.evaluation().writingSeconds, c.seconds) << c.what;
        EXPECT_EQ(run.timeUp(), c.limit) << c.what;
    }
}

// An evaluation with no strokes and no time still gives finite numbers: an error percentage of
// 1.2, an accuracy mark of "5.00" and a finite net speed.
TEST_F(RunTest, ZeroLengthRunEvaluates) {
    TypingRun& run = open("ab\r\n&");
    start();
    run.evaluate();
    const Evaluation& e = run.evaluation();
    EXPECT_EQ(e.grossStrokes, 0);
    EXPECT_EQ(e.writingSeconds, 0);
    EXPECT_EQ(e.errorPercent, 1.2);
    EXPECT_EQ(e.marks.accuracyText, "5.00");
    EXPECT_TRUE(std::isfinite(e.netSpeed));
    EXPECT_EQ(e.stamp, now_);
}

// "axb" plus the line end gives 3 gross strokes and one error; the net count goes down to -7 while
// the net speed stays at 0.0, not below it.
TEST_F(RunTest, EvaluationOfAWrittenRun) {
    TypingRun& run = open("ab\r\n&", 10);
    start();
    type("axb");
    tick(30'000);
    EXPECT_TRUE(type("\r").testFlag(RunEvent::Evaluated));
    const Evaluation& e = run.evaluation();
    EXPECT_EQ(e.test, 10);
    EXPECT_EQ(e.grossStrokes, 3);
    EXPECT_EQ(e.errors, 1);
    EXPECT_EQ(e.netStrokes, -7);
    EXPECT_EQ(e.netSpeed, 0.0);
    EXPECT_EQ(e.writingSeconds, 30);
    EXPECT_EQ(e.marks.speedText, "5.00");
    EXPECT_TRUE(run.warningBeepOn());
}

// Whether dictation exists depends on HasDictation; before the start Alt S switches it and takes
// over the metronome's sound.
TEST_F(RunTest, DictationIsSwitchedBeforeTheStartOnly) {
    TypingRun& run = open("ab\r\n&", 10, false, true);
    EXPECT_EQ(run.dictationAllowed(), HasDictation);
    EXPECT_EQ(alt('S').testFlag(RunEvent::DictationToggled), HasDictation);
    EXPECT_EQ(run.dictationActive(), HasDictation);
    // The voice replaces the metronome's beep, and Alt J cannot bring it back.
    EXPECT_EQ(run.metronomeSound(), !HasDictation);
    alt('J');
    // Course 1 has no dictation: Alt J silenced the metronome. Course 2 ignored it.
    EXPECT_FALSE(run.metronomeSound());
    if (HasDictation) {
        alt('S');
        EXPECT_TRUE(run.metronomeSound()) << "switched off, the metronome sounds again";
        alt('S');
    }
    // Once writing runs, dictation can no longer be switched and Alt S reports nothing.
    start();
    EXPECT_FALSE(run.dictationAllowed());
    EXPECT_EQ(alt('S'), RunEvents());
    EXPECT_EQ(run.dictationActive(), HasDictation);
    // Without a recording Alt S does nothing.
    open("ab\r\n&", 10, false, false);
    EXPECT_EQ(alt('S'), RunEvents());
}

// Holding Return down at the line end turns the warning beep off until the line end is typed and
// Return released.
TEST_F(RunTest, WarningBeepIsOffWhileTheLineEndIsTyped) {
    TypingRun& run = open("ab\r\ncd\r\n&");
    start();
    type("ab");
    run.keyDown(vk::Return, {});
    EXPECT_FALSE(run.warningBeepOn());
    type("\r");
    run.keyUp(vk::Return);
    // After the advance the input position is 0 (course 1's rule) and the expected
    // character is "c", not a line end (course 2's rule).
    EXPECT_EQ(run.warningBeepOn(), CourseEdition == 1);
}
