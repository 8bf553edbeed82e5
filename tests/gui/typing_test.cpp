/*
 * Drives the typing screen with simulated keys, timer ticks and a fixed clock, then reads the
 * results back from named child widgets and from the run object. Each test opens a test text
 * through open, which forwards to openTest, and usually starts the run with the space. It then
 * checks how each key is judged against the template, how rows scroll, the margin beep, the time
 * limit and tempo keys, the metronome, the bell panel and the evaluation panel with its marks and
 * colours. Tones are captured in a namespace-level list through a seam held by the fixture, so
 * tests can count beeps by frequency and length. Time moves through now_, passSeconds and
 * tickAfter, except in the one test that installs the system clocks.
 */
#include "app/windows.h"
#include "core/edition.h"
#include "core/grading.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/named.h"
#include "support/typingscreen.h"
#include "support/typist.h"
#include "support/workdir.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Holds every tone requested while a test runs, as (frequency, milliseconds) pairs. It lives at
// namespace level and outlasts each test, which is why SetUp empties it.
std::vector<std::pair<int, int>> tones;
// Target of toneSeam_ for the fixture's lifetime. It only appends the request, so assertions can
// count beeps such as the 1200 Hz, 80 ms margin tone.
void recordTone(int hz, int ms) {
    tones.emplace_back(hz, ms);
}

// Builds a QString from a UTF-8 literal, so expected texts holding Czech letters compare correctly
// against the widget texts.
QString cp(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Fixture with short accessors for the input line, the error mark rows and the finished-line
// labels. Tests also reach the screen through typingScreen_, session_, dir_ and now_ from
// TypingScreenTest.
class TypingTest : public TypingScreenTest {
  protected:
    // Routes toneSeam() to recordTone through a Scope member. Being a member, it is set up before
    // SetUp and before any screen opens.
    const Seam<void(int, int)>::Scope toneSeam_{toneSeam(), recordTone};
    // Runs the base setup first, then resets the tone list, pins the clock and turns on the
    // template display that the templateLine checks read.
    void SetUp() override {
        TypingScreenTest::SetUp();
        tones.clear();
        // Only the time of day matters to the bell cases. At 8:40 the 8:45 bell is five minutes
        // away, and BellPanel overrides this per case.
        now_ = QDateTime(QDate(2026, 12, 7), QTime(8, 40, 0));
        session_.settings.templateVisible = true;
    }
    // The test number defaults to 10. It selects grading values seen below, such as minimum speed
    // 61 for test 10 and a starting tempo of 196 for test 30.
    void open(const std::string& text, int test = 10) { openTest(text, test); }
    // Before the run, this space starts writing and is discarded. During the run, the same press
    // is an ordinary key and can end a line.
    void start() { pressKey(line(), Qt::Key_Space, " "); }
    // Returned as a plain QWidget because the key helpers take any widget.
    QWidget* line() { return named<QLineEdit>(typingScreen_, "inputLine"); }
    // A row holds the marks padded to 66 characters followed by the error count in three columns.
    // For example, one wrong x gives "x", 65 spaces and "  1".
    QString row(int k) { return errorMarkRow(k)->text(); }
    QLabel* errorMarkRow(int k) {
        return named<QLabel>(typingScreen_, QString("errorMarkRow%1").arg(k));
    }
    // k is the display slot, not the line number: once rows scroll, slot 1 shows r2.
    QLabel* finishedLine(int k) {
        return named<QLabel>(typingScreen_, QString("finishedLine%1").arg(k));
    }
};
} // namespace

// The text ends with "~", so a space cannot end a line and the template draws the line end as a
// pilcrow.
TEST_F(TypingTest, OpensWithTheFirstTemplateLineAndTheStartPanel) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    open(text + "~", 12);
    EXPECT_EQ(named<QLabel>(typingScreen_, "testTitle")->text(), "Test 12");
    EXPECT_EQ(named<QLabel>(typingScreen_, "practiceNote")->text(),
              cp("Test se píše na procvičení"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "currentLineLabel")->text(), cp("Píše se řádek č. 1"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "linesLeftLabel")->text(), cp("řádků zbývá 11"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "templateLine")->text(), cp("line 1¶"));
    EXPECT_TRUE(named<QLabel>(typingScreen_, "startPanel")->isVisible());
    EXPECT_EQ(named<QLabel>(typingScreen_, "clockLabel")->text(), cp("Čas je  00:00"));
    // The expected stroke count comes from the run's paragraph setup rather than a literal, so
    // this check holds for any text weights.
    EXPECT_EQ(named<QLabel>(typingScreen_, "testStrokesLabel")->text(),
              cp("Počet úhozů v testu:          ") +
                  QString::number(typingScreen_->run().setup().paragraph.strokes));
    // 91 is the starting tempo this screen shows for test 12.
    EXPECT_EQ(named<QLabel>(typingScreen_, "metronomeHint")->text(), "Alt J - metronom (91)");
    EXPECT_EQ(typingScreen_->size(), QSize(640, 455));
    EXPECT_TRUE(named<QLineEdit>(typingScreen_, "inputLine")->hasFocus());
    // Keys other than the space do nothing before the start.
    typeText(line(), "lx");
    // Neither letter reached the input line and no error was counted, so judging only begins after
    // the starting space.
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "");
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_TRUE(named<QLabel>(typingScreen_, "startPanel")->isVisible());
    start();
    EXPECT_FALSE(named<QLabel>(typingScreen_, "startPanel")->isVisible());
    EXPECT_EQ(typingScreen_->run().phase(), RunPhase::Writing);
    // The clock timer only runs once writing has begun.
    EXPECT_TRUE(named<QTimer>(typingScreen_, "clockTimer")->isActive());
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "")
        << "the starting space is discarded";
}

// With the "&" terminator a space may end a line; this test ends the line with Enter instead.
TEST_F(TypingTest, WrongKeysAreMarkedOncePerPosition) {
    open("ab\r\ncd\r\n&");
    start();
    // x is wrong where the template expects a, so the wrong-key panel shows the expected key.
    typeText(line(), "x");
    EXPECT_TRUE(named<QLabel>(typingScreen_, "wrongKeyPanel")->isVisible());
    EXPECT_EQ(named<QLabel>(typingScreen_, "wrongKeyPanel")->text(), "a");
    // The expected x is the input line's x minus 7 plus 9, i.e. two pixels right of the input line
    // at the first position.
    EXPECT_EQ(named<QLabel>(typingScreen_, "wrongKeyPanel")->x(),
              named<QLineEdit>(typingScreen_, "inputLine")->x() - 7 + 9);
    // A second wrong key at the same position adds no error: the count stays at 1.
    typeText(line(), "x");
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    typeText(line(), "a");
    EXPECT_FALSE(named<QLabel>(typingScreen_, "wrongKeyPanel")->isVisible());
    // Only the correct a is a stroke; the wrong x is kept out of the input text and the stroke
    // count.
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 1);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "a");
    // The wrong key is stored at index 0 of errorMarks, the position where it happened.
    EXPECT_EQ(typingScreen_->run().errorMarks()[0], 'x');
    EXPECT_EQ(row(1), "x" + QString(65, ' ') + "  1");

    // Two different wrong keys: counted once, the row keeps the first until refreshed.
    typeText(line(), "yz");
    // y and z both miss b at position 1, yet the count rises only by one, from 1 to 2.
    EXPECT_EQ(typingScreen_->run().errorCount(), 2);
    EXPECT_EQ(row(1), "xy" + QString(64, ' ') + "  2");
    // The stored mark is the latest wrong key, z, while the row drawn above still shows y.
    EXPECT_EQ(typingScreen_->run().errorMarks()[1], 'z');
    typeText(line(), "b");
    typeText(line(), "\r");
    // Three gross strokes: a, b and the line end.
    EXPECT_EQ(typingScreen_->run().line(), 2);
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 3);
    EXPECT_EQ(finishedLine(1)->text(), "ab");
    EXPECT_EQ(named<QLabel>(typingScreen_, "templateLine")->text(), "cd ");
    // A finished line covers its row's width.
    EXPECT_EQ(finishedLine(1)->geometry(), errorMarkRow(1)->geometry().translated(-1, -17));
}

TEST_F(TypingTest, LineEndsSoftAndHard) {
    open("ab\r\ncd\r\n&");
    start();
    typeText(line(), "ab ");
    EXPECT_EQ(typingScreen_->run().line(), 2) << "a space ends the line when the text allows it";
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 3);
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    typingScreen_->close();
    ASSERT_TRUE(typingScreen_->isVisible()) << "closing is refused while writing";

    // Closing succeeds once the evaluation panel is shown, which clears the way to reopen with a
    // different text.
    named<QWidget>(typingScreen_, "evaluationPanel")->show();
    typingScreen_->close();
    open("ab\r\ncd\r\n~");
    start();
    // With "~" the same space is wrong: the line stays at 1, one error is counted and the panel
    // asks for the pilcrow.
    typeText(line(), "ab ");
    EXPECT_EQ(typingScreen_->run().line(), 1);
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    EXPECT_EQ(named<QLabel>(typingScreen_, "wrongKeyPanel")->text(), cp("¶"));
    // A wrong space is drawn in the row as an ellipsis at its position, index 2.
    EXPECT_EQ(row(1).mid(2, 1), cp("…"));
    // Enter in the middle of a line is an error shown as a pilcrow.
    pressKey(line(), Qt::Key_Escape, "\x1b");
    typeText(line(), "\r");
    EXPECT_EQ(typingScreen_->run().line(), 2);
}

TEST_F(TypingTest, EnterMidLineBackspaceCaronAndCtrl) {
    open("abc\r\n&");
    start();
    // Enter after only a is wrong, and its mark at index 1 is a pilcrow.
    typeText(line(), "a\r");
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    EXPECT_EQ(row(1).mid(1, 1), cp("¶"));
    typeText(line(), "b");
    // Backspace is not obeyed: the input still reads ab, so typed characters cannot be taken back.
    pressKey(line(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "ab");
    pressKey(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier);
    pressKey(line(), Qt::Key_Space, " "); // caron + space gives ˇ, which is ignored
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    pressKey(line(), Qt::Key_C, "c", Qt::ControlModifier);
    // The error count goes from 1 to 2 while the input text is unchanged.
    EXPECT_EQ(typingScreen_->run().errorCount(), 2)
        << "Ctrl+C arrives as a control character and is wrong";
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "ab");
}

// Worked weights from the stroke counts: A raises the count from 0 to 2, the Č typed as shifted
// caron plus Shift+C from 2 to 6, and the single-key č from 6 to 7.
TEST_F(TypingTest, CapitalsAndCzechLettersWeighByTheTable) {
    open("A\x80\x87\r\n&"); // DOS bytes: A Č č
    start();
    typeText(line(), "A");
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 2);
    // The dead caron gives no text of its own; the following C is turned into Č.
    pressKey(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier);
    pressKey(line(), Qt::Key_C, "C", Qt::ShiftModifier);
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 6);
    typeText(line(), cp("č"));
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 7);
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), cp("AČč"));
}

TEST_F(TypingTest, CapsLockOnChangesNoJudgedLetter) {
    open(std::string("A\x88\x87") + "a\r\n&"); // DOS bytes: A ě č a
    start();
    const quint32 lock = xkbmask::Lock, lockShift = xkbmask::Lock | 0x1; // 0x1: Shift held
    // What the Czech layout gives with the lock on: Shift+a types "a", the ě key "Ě", c "C".
    pressKeyWithMask(line(), Qt::Key_A, "a", Qt::ShiftModifier, lockShift);
    pressKeyWithMask(line(), 0x11A, cp("Ě"), Qt::NoModifier, lock);
    pressKeyWithMask(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier, lockShift);
    pressKeyWithMask(line(), Qt::Key_C, "C", Qt::NoModifier, lock);
    // All three keys are judged as the letters the template asks for, even though the layout
    // produced other cases under the lock.
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), cp("Aěč"));
    // Shift with the lock on is a capital, whatever the layout made of it: a wrong key here.
    pressKeyWithMask(line(), Qt::Key_A, "a", Qt::ShiftModifier, lockShift);
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    // An unshifted A with the lock on is taken as the expected a: the error count stays at 1 and
    // the text ends in a.
    pressKeyWithMask(line(), Qt::Key_A, "A", Qt::NoModifier, lock);
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), cp("Aěča"));
}

// The dead ring key waits for the next letter, and the run reports that state through ringPending.
TEST_F(TypingTest, RingLettersThroughTheDeadRingKey) {
    open("\xA6\x96u\r\n&"); // DOS bytes: Ů ů u
    start();
    pressKey(line(), Qt::Key_Dead_Abovering, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(typingScreen_->run().ringPending());
    // The shifted U completes Ů and clears the pending ring.
    pressKey(line(), Qt::Key_U, "U", Qt::ShiftModifier);
    EXPECT_FALSE(typingScreen_->run().ringPending());
    typeText(line(), cp("ů"));
    // The ring rule is over: a plain u stays a u.
    typeText(line(), "u");
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), cp("Ůůu"));
    // The three ring-related letters together weigh 6 gross strokes.
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 6);
}

TEST_F(TypingTest, MarginBeepOnTheSixtiethCharacter) {
    open(std::string(60, 'a') + "\r\n" + std::string(59, 'b') + "\r\n&");
    start();
    typeText(line(), QString(59, 'a'));
    // Counts only the 1200 Hz, 80 ms margin tone, so other tones recorded meanwhile do not disturb
    // the count.
    const auto margin = [] {
        return std::count(tones.begin(), tones.end(), std::make_pair(1200, 80));
    };
    // 59 characters are not enough: the beep belongs to the sixtieth.
    EXPECT_EQ(margin(), 0);
    typeText(line(), "a");
    EXPECT_EQ(margin(), 1);
    typeText(line(), "\r");
    typeText(line(), QString(59, 'b'));
    EXPECT_EQ(margin(), 1);
    typeText(line(), "\r");
    EXPECT_EQ(margin(), 2) << "a line of 59 characters beeps at its Enter";
}

// Twelve lines r1 to r12, enough to pass the ten visible rows and trigger scrolling.
TEST_F(TypingTest, RowsScrollFromLineElevenAndTheLastLineEvaluates) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "r" + std::to_string(i) + "\r\n";
    open(text + "&");
    start();
    for (int i = 1; i <= 10; ++i)
        typeText(line(), QString("r%1\r").arg(i));
    EXPECT_EQ(typingScreen_->run().line(), 11);
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->y(), errorMarkRow(10)->y() - 17);
    EXPECT_EQ(finishedLine(9)->text(), "r10");
    EXPECT_EQ(finishedLine(1)->text(), "r2");
    typeText(line(), "x");
    typeText(line(), "r11\r");
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->y(), errorMarkRow(10)->y() - 17);
    EXPECT_EQ(finishedLine(9)->text(), "r11");
    EXPECT_EQ(row(9).left(1), "x") << "the marks of line 11 scrolled up with it";
    EXPECT_EQ(row(10), "");
    // The last line is fully typed but not ended, so no evaluation yet.
    typeText(line(), "r12");
    EXPECT_FALSE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    typeText(line(), "\r");
    // Enter on the last line shows the evaluation, stops both timers and moves the focus to the
    // end button.
    EXPECT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    EXPECT_TRUE(named<QLabel>(typingScreen_, "lastFinishedLine")->isVisible());
    EXPECT_EQ(named<QLabel>(typingScreen_, "lastFinishedLine")->text(), "r12");
    EXPECT_FALSE(named<QTimer>(typingScreen_, "clockTimer")->isActive());
    EXPECT_FALSE(named<QTimer>(typingScreen_, "metronomeTimer")->isActive());
    EXPECT_TRUE(named<QPushButton>(typingScreen_, "endButton")->hasFocus());
    // No further key reaches the input line.
    typeText(named<QPushButton>(typingScreen_, "endButton"), "abc");
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "r12");
}

TEST_F(TypingTest, AltKLeavesBeforeTheStartButNotWhileWriting) {
    open("abcdefgh\r\n&");
    // Before the start, Alt K leaves the screen at once.
    pressAlt(line(), 'K');
    EXPECT_FALSE(typingScreen_->isVisible());

    open("abcdefgh\r\n&");
    start();
    pressAlt(line(), 'K');
    EXPECT_TRUE(typingScreen_->isVisible());
    EXPECT_TRUE(named<QLineEdit>(typingScreen_, "inputLine")->hasFocus());
    // From six errors on Alt K is not even taken: the keyboard picture stays open.
    typeText(line(), "xaxbxcxdxexf");
    ASSERT_EQ(typingScreen_->run().errorCount(), 6);
    pressAlt(line(), 'D');
    pressAlt(line(), 'K');
    EXPECT_TRUE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
}

TEST_F(TypingTest, KeyboardPictureBeforeAndDuringTheRun) {
    open("ab\r\ncd\r\n&");
    pressAlt(line(), 'D');
    EXPECT_TRUE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
    EXPECT_EQ(named<QLabel>(typingScreen_, "keyboardHint")->text(), cp("mezerník - zavření okna"));
    start(); // the space closes the picture and does not start
    EXPECT_FALSE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
    EXPECT_TRUE(named<QLabel>(typingScreen_, "startPanel")->isVisible());
    // The first space only closed the picture; this second one starts the run.
    start();
    typeText(line(), "ab");
    pressAlt(line(), 'D');
    start(); // at a soft line end the space becomes Enter, then the picture takes it
    EXPECT_TRUE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
    EXPECT_EQ(typingScreen_->run().line(), 1);
    // While writing, Alt K closes the picture instead of leaving, and the hint returns to its Alt
    // D text.
    pressAlt(line(), 'K');
    EXPECT_FALSE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
    EXPECT_EQ(named<QLabel>(typingScreen_, "keyboardHint")->text(), cp("Alt D - klávesnice"));
}

TEST_F(TypingTest, ClockAndTimeLimit) {
    // Without this permission the hint stays empty and no limit can be set, as
    // ClockWithoutLimitNeverStops checks.
    session_.student.timeLimitAllowed = true;
    open("ab\r\n&");
    const QString head = QString("Alt ") + ArrowPlaceholder;
    EXPECT_EQ(named<QLabel>(typingScreen_, "timeLimitHint")->text(),
              head + cp(" - omezení času (--)"));
    // 61 presses end at 60, so the limit stops at 60 minutes.
    for (int i = 0; i < 61; ++i)
        pressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    EXPECT_EQ(typingScreen_->run().timeLimitMinutes(), 60);
    // 59 steps down from 60 reach exactly 1 minute.
    for (int i = 0; i < 59; ++i)
        pressKey(line(), Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(named<QLabel>(typingScreen_, "timeLimitHint")->text(),
              head + cp(" - omezení času (1)"));
    EXPECT_EQ(typingScreen_->run().timeLimitMinutes(), 1);
    start();
    pressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    EXPECT_EQ(typingScreen_->run().timeLimitMinutes(), 1)
        << "the limit is fixed once the writing runs";
    // At 59 seconds the one-minute limit is not yet reached, so no evaluation.
    passSeconds(59);
    EXPECT_EQ(named<QLabel>(typingScreen_, "clockLabel")->text(), cp("Čas je  00:59"));
    EXPECT_FALSE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    passSeconds(1);
    // The sixtieth second ends the run by time and shows a writing time of 01:00.
    EXPECT_TRUE(typingScreen_->run().timeUp());
    EXPECT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    EXPECT_TRUE(named<QLabel>(typingScreen_, "writingTimeLabel")->text().endsWith("01:00"));
    // Any key that still reaches the input line evaluates again, with a new stamp.
    now_ = now_.addSecs(5);
    typingScreen_->keyDown('A', {});
    EXPECT_EQ(typingScreen_->evaluation().stamp, now_);
}

TEST_F(TypingTest, ClockWithoutLimitNeverStops) {
    open("ab\r\n&");
    start();
    // 75 seconds show as 01:15 with no limit reached.
    passSeconds(75);
    EXPECT_EQ(named<QLabel>(typingScreen_, "clockLabel")->text(), cp("Čas je  01:15"));
    EXPECT_FALSE(typingScreen_->run().timeUp());
    EXPECT_EQ(named<QLabel>(typingScreen_, "timeLimitHint")->text(), "")
        << "no time limit without permission";
}

TEST_F(TypingTest, TempoKeysAndMetronome) {
    // Test 30 starts at tempo 196; plain Up raises it and Shift+Down lowers it.
    open("ab\r\n&", 30); // starts at 196
    EXPECT_EQ(typingScreen_->run().tempo(), 196);
    for (int i = 0; i < 110; ++i)
        pressKey(line(), Qt::Key_Up);
    // 110 presses from 196 stop at the upper bound of 300.
    EXPECT_EQ(typingScreen_->run().tempo(), 300);
    EXPECT_EQ(named<QLabel>(typingScreen_, "metronomeHint")->text(), "Alt J - metronom (300)");
    // The beat interval is 60000 ms divided by the tempo: 60000/300 gives 200, and 60000/50 gives
    // 1200 below.
    EXPECT_EQ(named<QTimer>(typingScreen_, "metronomeTimer")->interval(), 200);
    for (int i = 0; i < 300; ++i)
        pressKey(line(), Qt::Key_Down, {}, Qt::ShiftModifier);
    // 300 presses down stop at the lower bound of 50.
    EXPECT_EQ(typingScreen_->run().tempo(), 50);
    EXPECT_EQ(named<QTimer>(typingScreen_, "metronomeTimer")->interval(), 1200);

    // Tempo 201 beeps without a flash; 200 flashes for two ticks of the flash timer.
    for (int i = 0; i < 151; ++i)
        pressKey(line(), Qt::Key_Up);
    tones.clear();
    typingScreen_->onMetronomeBeat();
    EXPECT_EQ(backgroundColor(named<QLabel>(typingScreen_, "metronomeLight")), colors::Olive);
    EXPECT_EQ(tones.size(), 1u);
    // One step down gives 200, where the light turns aqua for two flash ticks and then the flash
    // timer stops.
    pressKey(line(), Qt::Key_Down);
    typingScreen_->onMetronomeBeat();
    EXPECT_EQ(backgroundColor(named<QLabel>(typingScreen_, "metronomeLight")), colors::Aqua);
    typingScreen_->onMetronomeFlashTick();
    EXPECT_EQ(backgroundColor(named<QLabel>(typingScreen_, "metronomeLight")), colors::Aqua);
    typingScreen_->onMetronomeFlashTick();
    EXPECT_EQ(backgroundColor(named<QLabel>(typingScreen_, "metronomeLight")), colors::Olive);
    EXPECT_FALSE(named<QTimer>(typingScreen_, "metronomeFlashTimer")->isActive());

    // After Alt J a beat must record no tone.
    pressAlt(line(), 'J');
    tones.clear();
    typingScreen_->onMetronomeBeat();
    EXPECT_TRUE(tones.empty()) << "Alt J silences the metronome";
}

TEST_F(TypingTest, BellPanel) {
    // The file lists bell times as hour-and-minute numbers, here 8:00, 8:45 and 24:00.
    dir_.write("zvoneni", "800\r\n845\r\n2400\r\n");
    // Each case gives a time of day, the expected next-bell and time-left texts, and the colour of
    // the time left. Five minutes left is red and six is black.
    const struct {
        QTime now;
        const char* when;
        const char* left;
        QColor color;
    } cases[] = {
        {QTime(8, 40), "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:05 minut", colors::Red},
        {QTime(8, 39), "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:06 minut", colors::Black},
        {QTime(8, 50), "Zvonit bude v 24:00 hodin", "Do zvonění chybí 15:10 minut", colors::Black},
    };
    // Each case opens its own screen and closes it with Alt K before the next opens.
    for (const auto& c : cases) {
        now_ = QDateTime(QDate(2026, 12, 7), c.now);
        open("ab\r\n&");
        EXPECT_TRUE(named<QLabel>(typingScreen_, "bellPanel")->isVisible());
        EXPECT_EQ(named<QLabel>(typingScreen_, "nextBellLabel")->text(), cp(c.when));
        EXPECT_EQ(named<QLabel>(typingScreen_, "timeToBellLabel")->text(), cp(c.left));
        EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "timeToBellLabel")), c.color);
        pressAlt(line(), 'K');
    }
    // Without the bell file the panel is hidden.
    QFile::remove(dir_.path() + "/zvoneni");
    open("ab\r\n&");
    EXPECT_FALSE(named<QLabel>(typingScreen_, "bellPanel")->isVisible());
}

TEST_F(TypingTest, EvaluationOfAPracticeRun) {
    open("ab\r\n&", 10);
    start();
    // a is right, x is wrong and b is right, so there is one error.
    typeText(line(), "axb");
    passSeconds(30);
    typeText(line(), "\r");
    ASSERT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    // 3 gross strokes, 1 error: net below zero.
    EXPECT_EQ(named<QLabel>(typingScreen_, "grossStrokesLabel")->text(),
              cp("Počet hrubých úhozů (jmenovitých)     3"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "errorsTimesTenLabel")->text(),
              cp("Počet chyb x 10                                   10"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "netStrokesLabel")->text(),
              cp("Počet čistých úhozů                              0"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "writingTimeLabel")->text(),
              cp("Čas psaní odstavce [min:sec]         00:30"));
    // 61 is the minimum speed for test 10.
    EXPECT_EQ(named<QLabel>(typingScreen_, "minimumSpeedLabel")->text(), cp("Minimální:     61"));
    EXPECT_EQ(typingScreen_->evaluation().netSpeed, 0.0);
    EXPECT_EQ(named<QPushButton>(typingScreen_, "endButton")->text(),
              cp("Ukončení hodnocení - stiskněte Alt K"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "speedMarkLabel")->text(), cp("Rychlost:        5.00"));
    // Alt Q is refused here; only Alt K leaves a practice run.
    pressAlt(named<QPushButton>(typingScreen_, "endButton"), 'Q');
    EXPECT_TRUE(typingScreen_->isVisible()) << "Alt Q does not end a practice run";
    pressAlt(named<QPushButton>(typingScreen_, "endButton"), 'K');
    EXPECT_FALSE(typingScreen_->isVisible());
}

TEST_F(TypingTest, EvaluationWithoutKeystrokesOrSeconds) {
    open("ab\r\n&", 10);
    start();
    // Evaluating straight after the start means zero strokes and zero seconds.
    typingScreen_->showEvaluation();
    EXPECT_EQ(typingScreen_->evaluation().errorPercent, 1.2);
    EXPECT_EQ(named<QLabel>(typingScreen_, "errorPercentLabel")->text(), cp("Skutečné:    1.20%"));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "errorPercentLabel")), colors::Yellow);
    EXPECT_EQ(named<QLabel>(typingScreen_, "accuracyMarkLabel")->text(),
              cp("Přesnost:        5.00"));
    // Even with zero seconds and zero strokes, the speed must come out as a finite number.
    EXPECT_TRUE(std::isfinite(typingScreen_->evaluation().netSpeed));
}

TEST_F(TypingTest, EvaluationColoursAndMarks) {
    // Test 10, 1500 gross keystrokes, 3 errors, 10 minutes.
    open("ab\r\n&", 10);
    start();
    // Worked numbers: 1500 gross minus 3 errors times 10 gives 1470 net, over 10 minutes 147 per
    // minute, and 3 of 1500 is 0.20 percent.
    typingScreen_->showResults(evaluationOf(ThisCourse, 10, 1500, 3, 600, now_));
    // The colour for a met target, and the panel background below, depend on the course edition.
    const QColor met = CourseEdition == 2 ? colors::Blue : colors::Aqua;
    EXPECT_EQ(named<QLabel>(typingScreen_, "netStrokesLabel")->text(),
              cp("Počet čistých úhozů                             1470"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "speedLabel")->text(), cp("Skutečná:     147"));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "speedLabel")), met);
    EXPECT_EQ(named<QLabel>(typingScreen_, "errorPercentLabel")->text(), cp("Skutečné:    0.20%"));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "errorPercentLabel")), met);
    EXPECT_EQ(named<QLabel>(typingScreen_, "accuracyMarkLabel")->text(),
              cp("Přesnost:        1.50"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "speedMarkLabel")->text(), cp("Rychlost:        1.00"));
    EXPECT_EQ(named<QLabel>(typingScreen_, "overallMarkLabel")->text(), cp("Výsledná:   1.33"));
    EXPECT_EQ(backgroundColor(named<QWidget>(typingScreen_, "evaluationPanel")),
              CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0));

    // Exactly the minimum speed is yellow, one more is met; exactly 1.0 % is met.
    typingScreen_->showResults(evaluationOf(ThisCourse, 10, 610, 0, 600, now_));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "speedLabel")), colors::Yellow);
    typingScreen_->showResults(evaluationOf(ThisCourse, 10, 620, 0, 600, now_));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "speedLabel")), met);
    // 10 errors in 1000 strokes is exactly 1.0 percent, which still counts as met.
    typingScreen_->showResults(evaluationOf(ThisCourse, 10, 1000, 10, 600, now_));
    EXPECT_EQ(textColor(named<QLabel>(typingScreen_, "errorPercentLabel")), met);
}

TEST_F(TypingTest, WritingTimeFollowsTheClockWhenTheLoopStalls) {
    // Real clocks replace the test clock, so elapsed time comes from actual time instead of tick
    // counts.
    typingScreen_->setClocks(RunClocks::system());
    open("ab\r\n&", 10);
    start();
    // The event loop stalls for 2.5 s: the one late tick must not count as one second.
    QThread::msleep(2500);
    QTest::qWait(20);
    // The label follows the real 2.5 s rather than counting the single late tick as one second.
    EXPECT_EQ(named<QLabel>(typingScreen_, "clockLabel")->text(), cp("Čas je  00:02"));
    typeText(line(), "ab\r");
    ASSERT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    EXPECT_EQ(typingScreen_->run().elapsedSeconds(), 2);
    EXPECT_TRUE(named<QLabel>(typingScreen_, "writingTimeLabel")->text().endsWith("00:02"))
        << named<QLabel>(typingScreen_, "writingTimeLabel")->text().toStdString();
    // 3 strokes in 2 seconds.
    EXPECT_EQ(typingScreen_->evaluation().netSpeed, 90.0);
}

TEST_F(TypingTest, TimeLimitEndsAtTheLimitEvenAfterALateTick) {
    session_.student.timeLimitAllowed = true;
    open("ab\r\n&", 10);
    // With no limit chosen, one Alt Up sets a limit of 1 minute.
    pressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    start();
    passSeconds(59);
    // The next tick comes 2.5 s late: the writing time is the limit, not more.
    tickAfter(2500);
    EXPECT_TRUE(typingScreen_->run().timeUp());
    // The late tick would push past 61 seconds, but the writing time is held at the 60-second
    // limit.
    EXPECT_EQ(typingScreen_->run().elapsedSeconds(), 60);
    EXPECT_TRUE(named<QLabel>(typingScreen_, "writingTimeLabel")->text().endsWith("01:00"));
}

TEST_F(TypingTest, EvaluationHeaderIsCzechWhateverTheLocale) {
    const struct {
        QDateTime now;
        const char* header;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 7), QTime(9, 5, 3)), "Vyhodnocení dne  7.12.2026  v  9:05:03"},
        {QDateTime(QDate(2026, 12, 13), QTime(23, 59, 58)),
         "Vyhodnocení dne  13.12.2026  v  23:59:58"},
    };
    // The same Czech header must come out under the C, Czech and US English default locales.
    for (const char* locale : {"C", "cs_CZ", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : cases) {
            now_ = c.now;
            open("ab\r\n&", 10);
            start();
            typingScreen_->showEvaluation();
            EXPECT_EQ(named<QLabel>(typingScreen_, "evaluationHeader")->text(), cp(c.header))
                << locale;
            // The widest header still fits its label.
            EXPECT_LE(
                named<QLabel>(typingScreen_, "evaluationHeader")
                    ->fontMetrics()
                    .horizontalAdvance(named<QLabel>(typingScreen_, "evaluationHeader")->text()),
                named<QLabel>(typingScreen_, "evaluationHeader")->width());
            pressAlt(named<QPushButton>(typingScreen_, "endButton"), 'K');
        }
    }
    // Restores the default locale so later tests are not affected by the last one set.
    QLocale::setDefault(QLocale::c());
}

TEST_F(TypingTest, SecondRunStartsCleanThroughItsOwnPreparation) {
    open("ab\r\ncd\r\n&", 10);
    start();
    // x and then y are the two wrong keys across the two lines.
    typeText(line(), "axb\r");
    typeText(line(), "cy");
    passSeconds(42);
    typeText(line(), "d\r");
    ASSERT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    ASSERT_EQ(typingScreen_->run().errorCount(), 2);
    pressAlt(named<QPushButton>(typingScreen_, "endButton"), 'K');
    ASSERT_FALSE(typingScreen_->isVisible());

    // The same program opens the next test: nothing but the typing screen prepares it.
    open("ef\r\n&", 11);
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 0);
    EXPECT_EQ(typingScreen_->run().elapsedSeconds(), 0);
    EXPECT_EQ(typingScreen_->run().line(), 1);
    EXPECT_FALSE(typingScreen_->run().timeUp());
    // The marks reset to ErrorMarksWidth spaces, not to an empty string.
    EXPECT_EQ(typingScreen_->run().errorMarks(), std::string(ErrorMarksWidth, ' '));
    EXPECT_EQ(named<QLabel>(typingScreen_, "clockLabel")->text(), cp("Čas je  00:00"));
    EXPECT_EQ(row(1), "");
    EXPECT_FALSE(finishedLine(1)->isVisible());
    EXPECT_FALSE(named<QLabel>(typingScreen_, "lastFinishedLine")->isVisible());
    EXPECT_FALSE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    EXPECT_FALSE(named<QLabel>(typingScreen_, "wrongKeyPanel")->isVisible());
    start();
    passSeconds(3);
    typeText(line(), "ef\r");
    ASSERT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(typingScreen_->run().grossStrokes(), 3); // e, f and the line end
    EXPECT_EQ(typingScreen_->run().elapsedSeconds(), 3);
    EXPECT_TRUE(named<QLabel>(typingScreen_, "writingTimeLabel")->text().endsWith("00:03"));
}

TEST_F(TypingTest, KeysAfterTheEvaluationAreNotJudged) {
    open("ab\r\n&", 10);
    start();
    typeText(line(), "ab\r");
    ASSERT_TRUE(named<QWidget>(typingScreen_, "evaluationPanel")->isVisible());
    // The pointer is shown again: a click beside the panel can give the input line the focus.
    QTest::mouseClick(line(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    named<QLineEdit>(typingScreen_, "inputLine")->setFocus();
    pressAlt(line(), 'K');
    // Alt K from the input line is refused after the evaluation; only the end button's Alt K
    // leaves.
    EXPECT_TRUE(typingScreen_->isVisible()) << "Alt K there does not leave a graded run unstored";
    pressAlt(line(), 'D');
    EXPECT_FALSE(named<QLabel>(typingScreen_, "keyboardPanel")->isVisible());
    typeText(line(), "xyz");
    // Keys after the evaluation change neither the count, the shown errors nor the input text.
    EXPECT_EQ(typingScreen_->run().errorCount(), 0);
    EXPECT_EQ(named<QLabel>(typingScreen_, "errorsTimesTenLabel")->text(),
              cp("Počet chyb x 10                                   0"));
    EXPECT_EQ(named<QLineEdit>(typingScreen_, "inputLine")->text(), "ab");
}

TEST_F(TypingTest, RefusedTestTextClosesTheScreenAndTakesNoKeys) {
    // The file for test 12 holds a text the screen refuses, so it must close and show one message.
    dir_.write(testFileName(12), "Tom & Jerry\r\n&");
    session_.test = 12;
    // The screen is shown directly instead of through open, so it reads the test file itself.
    typingScreen_->show();
    ASSERT_TRUE(typingScreen_->isVisible());
    // Keys that reach the input line before the screen closes have no run to go to.
    typeText(line(), " ab");
    pressAlt(line(), 'D');
    // The close may come later through the event loop, so the test waits up to 2 s. The keys typed
    // meanwhile must not keep the screen open or bring a second message.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !typingScreen_->isVisible(); }, 2000));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("Test 12 nelze psát."));
}
