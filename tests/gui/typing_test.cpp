#include "app/windows.h"
#include "core/edition.h"
#include "core/grading.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/typingscreen.h"
#include "support/typist.h"
#include "support/workdir.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
std::vector<std::pair<int, int>> tones;
void recordTone(int hz, int ms) {
    tones.emplace_back(hz, ms);
}

QString cp(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class TypingTest : public TypingScreenTest {
  protected:
    void SetUp() override {
        TypingScreenTest::SetUp();
        tones.clear();
        setToneObserver(recordTone);
        now = QDateTime(QDate(2026, 12, 7), QTime(8, 40, 0));
        session.settings.templateVisible = true;
    }
    void TearDown() override {
        TypingScreenTest::TearDown();
        setToneObserver(nullptr);
    }
    void open(const std::string& text, int test = 10) { openTest(text, test); }
    void start() { PressKey(line(), Qt::Key_Space, " "); }
    QWidget* line() { return typingScreen->inputLine; }
    QString row(int k) { return typingScreen->errorMarkRows[k]->text(); }
};
} // namespace

TEST_F(TypingTest, OpensWithTheFirstTemplateLineAndTheStartPanel) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    open(text + "~", 12);
    EXPECT_EQ(typingScreen->testTitle->text(), "Test 12");
    EXPECT_EQ(typingScreen->practiceNote->text(), cp("Test se píše na procvičení"));
    EXPECT_EQ(typingScreen->currentLineLabel->text(), cp("Píše se řádek č. 1"));
    EXPECT_EQ(typingScreen->linesLeftLabel->text(), cp("řádků zbývá 11"));
    EXPECT_EQ(typingScreen->templateLine->text(), cp("line 1¶"));
    EXPECT_TRUE(typingScreen->startPanel->isVisible());
    EXPECT_EQ(typingScreen->clockLabel->text(), cp("Čas je  00:00"));
    EXPECT_EQ(typingScreen->testStrokesLabel->text(),
              cp("Počet úhozů v testu:          ") +
                  QString::number(typingScreen->run().setup().paragraph.strokes));
    EXPECT_EQ(typingScreen->metronomeHint->text(), "Alt J - metronom (91)");
    EXPECT_EQ(typingScreen->size(), QSize(640, 455));
    EXPECT_TRUE(typingScreen->inputLine->hasFocus());
    // Keys other than the space do nothing before the start.
    TypeText(line(), "lx");
    EXPECT_EQ(typingScreen->inputLine->text(), "");
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_TRUE(typingScreen->startPanel->isVisible());
    start();
    EXPECT_FALSE(typingScreen->startPanel->isVisible());
    EXPECT_EQ(typingScreen->run().phase(), RunPhase::Writing);
    EXPECT_TRUE(typingScreen->clockTimer->isActive());
    EXPECT_EQ(typingScreen->inputLine->text(), "") << "the starting space is discarded";
}

TEST_F(TypingTest, WrongKeysAreMarkedOncePerPosition) {
    open("ab\r\ncd\r\n&");
    start();
    TypeText(line(), "x");
    EXPECT_TRUE(typingScreen->wrongKeyPanel->isVisible());
    EXPECT_EQ(typingScreen->wrongKeyPanel->text(), "a");
    EXPECT_EQ(typingScreen->wrongKeyPanel->x(), typingScreen->inputLine->x() - 7 + 9);
    TypeText(line(), "x");
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    TypeText(line(), "a");
    EXPECT_FALSE(typingScreen->wrongKeyPanel->isVisible());
    EXPECT_EQ(typingScreen->run().grossStrokes(), 1);
    EXPECT_EQ(typingScreen->inputLine->text(), "a");
    EXPECT_EQ(typingScreen->run().errorMarks()[0], 'x');
    EXPECT_EQ(row(1), "x" + QString(65, ' ') + "  1");

    // Two different wrong keys: counted once, the row keeps the first until refreshed.
    TypeText(line(), "yz");
    EXPECT_EQ(typingScreen->run().errorCount(), 2);
    EXPECT_EQ(row(1), "xy" + QString(64, ' ') + "  2");
    EXPECT_EQ(typingScreen->run().errorMarks()[1], 'z');
    TypeText(line(), "b");
    TypeText(line(), "\r");
    EXPECT_EQ(typingScreen->run().line(), 2);
    EXPECT_EQ(typingScreen->run().grossStrokes(), 3);
    EXPECT_EQ(typingScreen->finishedLines[1]->text(), "ab");
    EXPECT_EQ(typingScreen->templateLine->text(), "cd ");
    // A finished line covers its row's width.
    EXPECT_EQ(typingScreen->finishedLines[1]->geometry(),
              typingScreen->errorMarkRows[1]->geometry().translated(-1, -17));
}

TEST_F(TypingTest, LineEndsSoftAndHard) {
    open("ab\r\ncd\r\n&");
    start();
    TypeText(line(), "ab ");
    EXPECT_EQ(typingScreen->run().line(), 2) << "a space ends the line when the text allows it";
    EXPECT_EQ(typingScreen->run().grossStrokes(), 3);
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    typingScreen->close();
    ASSERT_TRUE(typingScreen->isVisible()) << "closing is refused while writing";

    typingScreen->evaluationPanel->show();
    typingScreen->close();
    open("ab\r\ncd\r\n~");
    start();
    TypeText(line(), "ab ");
    EXPECT_EQ(typingScreen->run().line(), 1);
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    EXPECT_EQ(typingScreen->wrongKeyPanel->text(), cp("¶"));
    EXPECT_EQ(row(1).mid(2, 1), cp("…"));
    // Enter in the middle of a line is an error shown as a pilcrow.
    PressKey(line(), Qt::Key_Escape, "\x1b");
    TypeText(line(), "\r");
    EXPECT_EQ(typingScreen->run().line(), 2);
}

TEST_F(TypingTest, EnterMidLineBackspaceCaronAndCtrl) {
    open("abc\r\n&");
    start();
    TypeText(line(), "a\r");
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    EXPECT_EQ(row(1).mid(1, 1), cp("¶"));
    TypeText(line(), "b");
    PressKey(line(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(typingScreen->inputLine->text(), "ab");
    PressKey(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier);
    PressKey(line(), Qt::Key_Space, " "); // caron + space gives ˇ, which is ignored
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    PressKey(line(), Qt::Key_C, "c", Qt::ControlModifier);
    EXPECT_EQ(typingScreen->run().errorCount(), 2)
        << "Ctrl+C arrives as a control character and is wrong";
    EXPECT_EQ(typingScreen->inputLine->text(), "ab");
}

TEST_F(TypingTest, CapitalsAndCzechLettersWeighByTheTable) {
    open("A\x80\x87\r\n&"); // DOS bytes: A Č č
    start();
    TypeText(line(), "A");
    EXPECT_EQ(typingScreen->run().grossStrokes(), 2);
    PressKey(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier);
    PressKey(line(), Qt::Key_C, "C", Qt::ShiftModifier);
    EXPECT_EQ(typingScreen->run().grossStrokes(), 6);
    TypeText(line(), cp("č"));
    EXPECT_EQ(typingScreen->run().grossStrokes(), 7);
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->inputLine->text(), cp("AČč"));
}

TEST_F(TypingTest, CapsLockOnChangesNoJudgedLetter) {
    open(std::string("A\x88\x87") + "a\r\n&"); // DOS bytes: A ě č a
    start();
    const quint32 lock = xkbmask::Lock, lockShift = xkbmask::Lock | 0x1; // 0x1: Shift held
    // What the Czech layout gives with the lock on: Shift+a types "a", the ě key "Ě", c "C".
    PressKeyWithMask(line(), Qt::Key_A, "a", Qt::ShiftModifier, lockShift);
    PressKeyWithMask(line(), 0x11A, cp("Ě"), Qt::NoModifier, lock);
    PressKeyWithMask(line(), Qt::Key_Dead_Caron, QString(), Qt::ShiftModifier, lockShift);
    PressKeyWithMask(line(), Qt::Key_C, "C", Qt::NoModifier, lock);
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->inputLine->text(), cp("Aěč"));
    // Shift with the lock on is a capital, whatever the layout made of it: a wrong key here.
    PressKeyWithMask(line(), Qt::Key_A, "a", Qt::ShiftModifier, lockShift);
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    PressKeyWithMask(line(), Qt::Key_A, "A", Qt::NoModifier, lock);
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    EXPECT_EQ(typingScreen->inputLine->text(), cp("Aěča"));
}

TEST_F(TypingTest, RingLettersThroughTheDeadRingKey) {
    open("\xA6\x96u\r\n&"); // DOS bytes: Ů ů u
    start();
    PressKey(line(), Qt::Key_Dead_Abovering, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(typingScreen->run().ringPending());
    PressKey(line(), Qt::Key_U, "U", Qt::ShiftModifier);
    EXPECT_FALSE(typingScreen->run().ringPending());
    TypeText(line(), cp("ů"));
    // The ring rule is over: a plain u stays a u.
    TypeText(line(), "u");
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->inputLine->text(), cp("Ůůu"));
    EXPECT_EQ(typingScreen->run().grossStrokes(), 6);
}

TEST_F(TypingTest, MarginBeepOnTheSixtiethCharacter) {
    open(std::string(60, 'a') + "\r\n" + std::string(59, 'b') + "\r\n&");
    start();
    TypeText(line(), QString(59, 'a'));
    const auto margin = [] {
        return std::count(tones.begin(), tones.end(), std::make_pair(1200, 80));
    };
    EXPECT_EQ(margin(), 0);
    TypeText(line(), "a");
    EXPECT_EQ(margin(), 1);
    TypeText(line(), "\r");
    TypeText(line(), QString(59, 'b'));
    EXPECT_EQ(margin(), 1);
    TypeText(line(), "\r");
    EXPECT_EQ(margin(), 2) << "a line of 59 characters beeps at its Enter";
}

TEST_F(TypingTest, RowsScrollFromLineElevenAndTheLastLineEvaluates) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "r" + std::to_string(i) + "\r\n";
    open(text + "&");
    start();
    for (int i = 1; i <= 10; ++i)
        TypeText(line(), QString("r%1\r").arg(i));
    EXPECT_EQ(typingScreen->run().line(), 11);
    EXPECT_EQ(typingScreen->inputLine->y(), typingScreen->errorMarkRows[10]->y() - 17);
    EXPECT_EQ(typingScreen->finishedLines[9]->text(), "r10");
    EXPECT_EQ(typingScreen->finishedLines[1]->text(), "r2");
    TypeText(line(), "x");
    TypeText(line(), "r11\r");
    EXPECT_EQ(typingScreen->inputLine->y(), typingScreen->errorMarkRows[10]->y() - 17);
    EXPECT_EQ(typingScreen->finishedLines[9]->text(), "r11");
    EXPECT_EQ(row(9).left(1), "x") << "the marks of line 11 scrolled up with it";
    EXPECT_EQ(row(10), "");
    TypeText(line(), "r12");
    EXPECT_FALSE(typingScreen->evaluationPanel->isVisible());
    TypeText(line(), "\r");
    EXPECT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_TRUE(typingScreen->lastFinishedLine->isVisible());
    EXPECT_EQ(typingScreen->lastFinishedLine->text(), "r12");
    EXPECT_FALSE(typingScreen->clockTimer->isActive());
    EXPECT_FALSE(typingScreen->metronomeTimer->isActive());
    EXPECT_TRUE(typingScreen->evaluationPanel->endButton->hasFocus());
    // No further key reaches the input line.
    TypeText(typingScreen->evaluationPanel->endButton, "abc");
    EXPECT_EQ(typingScreen->inputLine->text(), "r12");
}

TEST_F(TypingTest, AltKLeavesBeforeTheStartButNotWhileWriting) {
    open("abcdefgh\r\n&");
    PressAlt(line(), 'K');
    EXPECT_FALSE(typingScreen->isVisible());

    open("abcdefgh\r\n&");
    start();
    PressAlt(line(), 'K');
    EXPECT_TRUE(typingScreen->isVisible());
    EXPECT_TRUE(typingScreen->inputLine->hasFocus());
    // From six errors on Alt K is not even taken: the keyboard picture stays open.
    TypeText(line(), "xaxbxcxdxexf");
    ASSERT_EQ(typingScreen->run().errorCount(), 6);
    PressAlt(line(), 'D');
    PressAlt(line(), 'K');
    EXPECT_TRUE(typingScreen->keyboardPanel->isVisible());
}

TEST_F(TypingTest, KeyboardPictureBeforeAndDuringTheRun) {
    open("ab\r\ncd\r\n&");
    PressAlt(line(), 'D');
    EXPECT_TRUE(typingScreen->keyboardPanel->isVisible());
    EXPECT_EQ(typingScreen->keyboardHint->text(), cp("mezerník - zavření okna"));
    start(); // the space closes the picture and does not start
    EXPECT_FALSE(typingScreen->keyboardPanel->isVisible());
    EXPECT_TRUE(typingScreen->startPanel->isVisible());
    start();
    TypeText(line(), "ab");
    PressAlt(line(), 'D');
    start(); // at a soft line end the space becomes Enter, then the picture takes it
    EXPECT_TRUE(typingScreen->keyboardPanel->isVisible());
    EXPECT_EQ(typingScreen->run().line(), 1);
    PressAlt(line(), 'K');
    EXPECT_FALSE(typingScreen->keyboardPanel->isVisible());
    EXPECT_EQ(typingScreen->keyboardHint->text(), cp("Alt D - klávesnice"));
}

TEST_F(TypingTest, ClockAndTimeLimit) {
    session.student.timeLimitAllowed = true;
    open("ab\r\n&");
    const QString head = QString("Alt ") + ArrowPlaceholder;
    EXPECT_EQ(typingScreen->timeLimitHint->text(), head + cp(" - omezení času (--)"));
    for (int i = 0; i < 61; ++i)
        PressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    EXPECT_EQ(typingScreen->run().timeLimitMinutes(), 60);
    for (int i = 0; i < 59; ++i)
        PressKey(line(), Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(typingScreen->timeLimitHint->text(), head + cp(" - omezení času (1)"));
    EXPECT_EQ(typingScreen->run().timeLimitMinutes(), 1);
    start();
    PressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    EXPECT_EQ(typingScreen->run().timeLimitMinutes(), 1)
        << "the limit is fixed once the writing runs";
    passSeconds(59);
    EXPECT_EQ(typingScreen->clockLabel->text(), cp("Čas je  00:59"));
    EXPECT_FALSE(typingScreen->evaluationPanel->isVisible());
    passSeconds(1);
    EXPECT_TRUE(typingScreen->run().timeUp());
    EXPECT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_TRUE(typingScreen->evaluationPanel->writingTimeLabel->text().endsWith("01:00"));
    // Any key that still reaches the input line evaluates again, with a new stamp.
    now = now.addSecs(5);
    typingScreen->KeyDown('A', {});
    EXPECT_EQ(typingScreen->evaluation().stamp, now);
}

TEST_F(TypingTest, ClockWithoutLimitNeverStops) {
    open("ab\r\n&");
    start();
    passSeconds(75);
    EXPECT_EQ(typingScreen->clockLabel->text(), cp("Čas je  01:15"));
    EXPECT_FALSE(typingScreen->run().timeUp());
    EXPECT_EQ(typingScreen->timeLimitHint->text(), "") << "no time limit without permission";
}

TEST_F(TypingTest, TempoKeysAndMetronome) {
    open("ab\r\n&", 30); // starts at 196
    EXPECT_EQ(typingScreen->run().tempo(), 196);
    for (int i = 0; i < 110; ++i)
        PressKey(line(), Qt::Key_Up);
    EXPECT_EQ(typingScreen->run().tempo(), 300);
    EXPECT_EQ(typingScreen->metronomeHint->text(), "Alt J - metronom (300)");
    EXPECT_EQ(typingScreen->metronomeTimer->interval(), 200);
    for (int i = 0; i < 300; ++i)
        PressKey(line(), Qt::Key_Down, {}, Qt::ShiftModifier);
    EXPECT_EQ(typingScreen->run().tempo(), 50);
    EXPECT_EQ(typingScreen->metronomeTimer->interval(), 1200);

    // Tempo 201 beeps without a flash; 200 flashes for two ticks of the flash timer.
    for (int i = 0; i < 151; ++i)
        PressKey(line(), Qt::Key_Up);
    tones.clear();
    typingScreen->OnMetronomeBeat();
    EXPECT_EQ(BackgroundColor(typingScreen->metronomeLight), Colors::Olive);
    EXPECT_EQ(tones.size(), 1u);
    PressKey(line(), Qt::Key_Down);
    typingScreen->OnMetronomeBeat();
    EXPECT_EQ(BackgroundColor(typingScreen->metronomeLight), Colors::Aqua);
    typingScreen->OnMetronomeFlashTick();
    EXPECT_EQ(BackgroundColor(typingScreen->metronomeLight), Colors::Aqua);
    typingScreen->OnMetronomeFlashTick();
    EXPECT_EQ(BackgroundColor(typingScreen->metronomeLight), Colors::Olive);
    EXPECT_FALSE(typingScreen->metronomeFlashTimer->isActive());

    PressAlt(line(), 'J');
    tones.clear();
    typingScreen->OnMetronomeBeat();
    EXPECT_TRUE(tones.empty()) << "Alt J silences the metronome";
}

TEST_F(TypingTest, BellPanel) {
    dir.write("zvoneni", "800\r\n845\r\n2400\r\n");
    const struct {
        QTime now;
        const char* when;
        const char* left;
        QColor color;
    } cases[] = {
        {QTime(8, 40), "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:05 minut", Colors::Red},
        {QTime(8, 39), "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:06 minut", Colors::Black},
        {QTime(8, 50), "Zvonit bude v 24:00 hodin", "Do zvonění chybí 15:10 minut", Colors::Black},
    };
    for (const auto& c : cases) {
        now = QDateTime(QDate(2026, 12, 7), c.now);
        open("ab\r\n&");
        EXPECT_TRUE(typingScreen->bellPanel->isVisible());
        EXPECT_EQ(typingScreen->nextBellLabel->text(), cp(c.when));
        EXPECT_EQ(typingScreen->timeToBellLabel->text(), cp(c.left));
        EXPECT_EQ(TextColor(typingScreen->timeToBellLabel), c.color);
        PressAlt(line(), 'K');
    }
    QFile::remove(dir.path() + "/zvoneni");
    open("ab\r\n&");
    EXPECT_FALSE(typingScreen->bellPanel->isVisible());
}

TEST_F(TypingTest, EvaluationOfAPracticeRun) {
    open("ab\r\n&", 10);
    start();
    TypeText(line(), "axb");
    passSeconds(30);
    TypeText(line(), "\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    // 3 gross strokes, 1 error: net below zero.
    EXPECT_EQ(typingScreen->evaluationPanel->grossStrokesLabel->text(),
              cp("Počet hrubých úhozů (jmenovitých)     3"));
    EXPECT_EQ(typingScreen->evaluationPanel->errorsTimesTenLabel->text(),
              cp("Počet chyb x 10                                   10"));
    EXPECT_EQ(typingScreen->evaluationPanel->netStrokesLabel->text(),
              cp("Počet čistých úhozů                              0"));
    EXPECT_EQ(typingScreen->evaluationPanel->writingTimeLabel->text(),
              cp("Čas psaní odstavce [min:sec]         00:30"));
    EXPECT_EQ(typingScreen->evaluationPanel->minimumSpeedLabel->text(), cp("Minimální:     61"));
    EXPECT_EQ(typingScreen->evaluation().netSpeed, 0.0);
    EXPECT_EQ(typingScreen->evaluationPanel->endButton->text(),
              cp("Ukončení hodnocení - stiskněte Alt K"));
    EXPECT_EQ(typingScreen->evaluationPanel->speedMarkLabel->text(), cp("Rychlost:        5.00"));
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_TRUE(typingScreen->isVisible()) << "Alt Q does not end a practice run";
    PressAlt(typingScreen->evaluationPanel->endButton, 'K');
    EXPECT_FALSE(typingScreen->isVisible());
}

TEST_F(TypingTest, EvaluationWithoutKeystrokesOrSeconds) {
    open("ab\r\n&", 10);
    start();
    typingScreen->ShowEvaluation();
    EXPECT_EQ(typingScreen->evaluation().errorPercent, 1.2);
    EXPECT_EQ(typingScreen->evaluationPanel->errorPercentLabel->text(), cp("Skutečné:    1.20%"));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->errorPercentLabel), Colors::Yellow);
    EXPECT_EQ(typingScreen->evaluationPanel->accuracyMarkLabel->text(),
              cp("Přesnost:        5.00"));
    EXPECT_TRUE(std::isfinite(typingScreen->evaluation().netSpeed));
}

TEST_F(TypingTest, EvaluationColoursAndMarks) {
    // Test 10, 1500 gross keystrokes, 3 errors, 10 minutes.
    open("ab\r\n&", 10);
    start();
    typingScreen->ShowResults(Evaluate(10, 1500, 3, 600, now));
    const QColor met = CourseEdition == 2 ? Colors::Blue : Colors::Aqua;
    EXPECT_EQ(typingScreen->evaluationPanel->netStrokesLabel->text(),
              cp("Počet čistých úhozů                             1470"));
    EXPECT_EQ(typingScreen->evaluationPanel->speedLabel->text(), cp("Skutečná:     147"));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->speedLabel), met);
    EXPECT_EQ(typingScreen->evaluationPanel->errorPercentLabel->text(), cp("Skutečné:    0.20%"));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->errorPercentLabel), met);
    EXPECT_EQ(typingScreen->evaluationPanel->accuracyMarkLabel->text(),
              cp("Přesnost:        1.50"));
    EXPECT_EQ(typingScreen->evaluationPanel->speedMarkLabel->text(), cp("Rychlost:        1.00"));
    EXPECT_EQ(typingScreen->evaluationPanel->overallMarkLabel->text(), cp("Výsledná:   1.33"));
    EXPECT_EQ(BackgroundColor(typingScreen->evaluationPanel),
              CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0));

    // Exactly the minimum speed is yellow, one more is met; exactly 1.0 % is met.
    typingScreen->ShowResults(Evaluate(10, 610, 0, 600, now));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->speedLabel), Colors::Yellow);
    typingScreen->ShowResults(Evaluate(10, 620, 0, 600, now));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->speedLabel), met);
    typingScreen->ShowResults(Evaluate(10, 1000, 10, 600, now));
    EXPECT_EQ(TextColor(typingScreen->evaluationPanel->errorPercentLabel), met);
}

TEST_F(TypingTest, WritingTimeFollowsTheClockWhenTheLoopStalls) {
    typingScreen->setClocks(RunClocks::System());
    open("ab\r\n&", 10);
    start();
    // The event loop stalls for 2.5 s: the one late tick must not count as one second.
    QThread::msleep(2500);
    QTest::qWait(20);
    EXPECT_EQ(typingScreen->clockLabel->text(), cp("Čas je  00:02"));
    TypeText(line(), "ab\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_EQ(typingScreen->run().elapsedSeconds(), 2);
    EXPECT_TRUE(typingScreen->evaluationPanel->writingTimeLabel->text().endsWith("00:02"))
        << typingScreen->evaluationPanel->writingTimeLabel->text().toStdString();
    // 3 strokes in 2 seconds.
    EXPECT_EQ(typingScreen->evaluation().netSpeed, 90.0);
}

TEST_F(TypingTest, TimeLimitEndsAtTheLimitEvenAfterALateTick) {
    session.student.timeLimitAllowed = true;
    open("ab\r\n&", 10);
    PressKey(line(), Qt::Key_Up, {}, Qt::AltModifier);
    start();
    passSeconds(59);
    // The next tick comes 2.5 s late: the writing time is the limit, not more.
    tickAfter(2500);
    EXPECT_TRUE(typingScreen->run().timeUp());
    EXPECT_EQ(typingScreen->run().elapsedSeconds(), 60);
    EXPECT_TRUE(typingScreen->evaluationPanel->writingTimeLabel->text().endsWith("01:00"));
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
    for (const char* locale : {"C", "cs_CZ", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : cases) {
            now = c.now;
            open("ab\r\n&", 10);
            start();
            typingScreen->ShowEvaluation();
            EXPECT_EQ(typingScreen->evaluationPanel->evaluationHeader->text(), cp(c.header))
                << locale;
            // The widest header still fits its label.
            EXPECT_LE(
                typingScreen->evaluationPanel->evaluationHeader->fontMetrics().horizontalAdvance(
                    typingScreen->evaluationPanel->evaluationHeader->text()),
                typingScreen->evaluationPanel->evaluationHeader->width());
            PressAlt(typingScreen->evaluationPanel->endButton, 'K');
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(TypingTest, SecondRunStartsCleanThroughItsOwnPreparation) {
    open("ab\r\ncd\r\n&", 10);
    start();
    TypeText(line(), "axb\r");
    TypeText(line(), "cy");
    passSeconds(42);
    TypeText(line(), "d\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    ASSERT_EQ(typingScreen->run().errorCount(), 2);
    PressAlt(typingScreen->evaluationPanel->endButton, 'K');
    ASSERT_FALSE(typingScreen->isVisible());

    // The same program opens the next test: nothing but the typing screen prepares it.
    open("ef\r\n&", 11);
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->run().grossStrokes(), 0);
    EXPECT_EQ(typingScreen->run().elapsedSeconds(), 0);
    EXPECT_EQ(typingScreen->run().line(), 1);
    EXPECT_FALSE(typingScreen->run().timeUp());
    EXPECT_EQ(typingScreen->run().errorMarks(), std::string(ErrorMarksWidth, ' '));
    EXPECT_EQ(typingScreen->clockLabel->text(), cp("Čas je  00:00"));
    EXPECT_EQ(row(1), "");
    EXPECT_FALSE(typingScreen->finishedLines[1]->isVisible());
    EXPECT_FALSE(typingScreen->lastFinishedLine->isVisible());
    EXPECT_FALSE(typingScreen->evaluationPanel->isVisible());
    EXPECT_FALSE(typingScreen->wrongKeyPanel->isVisible());
    start();
    passSeconds(3);
    TypeText(line(), "ef\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->run().grossStrokes(), 3); // e, f and the line end
    EXPECT_EQ(typingScreen->run().elapsedSeconds(), 3);
    EXPECT_TRUE(typingScreen->evaluationPanel->writingTimeLabel->text().endsWith("00:03"));
}

TEST_F(TypingTest, KeysAfterTheEvaluationAreNotJudged) {
    open("ab\r\n&", 10);
    start();
    TypeText(line(), "ab\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    // The pointer is shown again: a click beside the panel can give the input line the focus.
    QTest::mouseClick(line(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    typingScreen->inputLine->setFocus();
    PressAlt(line(), 'K');
    EXPECT_TRUE(typingScreen->isVisible()) << "Alt K there does not leave a graded run unstored";
    PressAlt(line(), 'D');
    EXPECT_FALSE(typingScreen->keyboardPanel->isVisible());
    TypeText(line(), "xyz");
    EXPECT_EQ(typingScreen->run().errorCount(), 0);
    EXPECT_EQ(typingScreen->evaluationPanel->errorsTimesTenLabel->text(),
              cp("Počet chyb x 10                                   0"));
    EXPECT_EQ(typingScreen->inputLine->text(), "ab");
}

TEST_F(TypingTest, RefusedTestTextClosesTheScreenAndTakesNoKeys) {
    dir.write(TestFileName(12), "Tom & Jerry\r\n&");
    session.test = 12;
    typingScreen->show();
    ASSERT_TRUE(typingScreen->isVisible());
    // Keys that reach the input line before the screen closes have no run to go to.
    TypeText(line(), " ab");
    PressAlt(line(), 'D');
    EXPECT_TRUE(QTest::qWaitFor([this] { return !typingScreen->isVisible(); }, 2000));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("Test 12 nelze psát."));
}
