/*
 * Tests how dictation behaves in the typing screen. Each test opens test 10 with the single line
 * "abcdef". It uses a generated ten-second wave at Test10.wav, with sound output on and dictation
 * marked available. Metronome tones go to recordTone, so a test can count them without sound. The
 * tests switch dictation with Alt S, start the run with a space and type keys. They then check the
 * player's mode and position, the pause flag and the hint label.
 */
#include "app/windows.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/testfile.h"
#include "support/typingscreen.h"
#include "support/typist.h"
#include "support/wav.h"
#include "support/workdir.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Collects the frequency of each tone; SetUp clears it, so a test sees only its own tones.
std::vector<int> tones;
void recordTone(int hz, int) {
    tones.push_back(hz);
}

// Course 2 only: the typing screen with a ten-second recording of test 10.
class DictationTest : public TypingScreenTest {
  protected:
    // This member is initialised before SetUp runs and routes calls of toneSeam to recordTone
    // while the fixture exists.
    const Seam<void(int, int)>::Scope toneSeam_{toneSeam(), recordTone};
    void SetUp() override {
        // The skip comes before the base SetUp, so TearDown must also skip the base TearDown,
        // which would otherwise tear down a screen that was never set up.
        if (!HasDictation) GTEST_SKIP() << "course 2 only";
        TypingScreenTest::SetUp();
        writeWave(dir_.path() + "/Test10.wav", 22050, 1, 16, 10.0, 440);
        session_.settings.soundOutput = true;
        typingScreen_->dictation.available = true;
        typingScreen_->dictation.recording = dir_.path() + "/Test10.wav";
        tones.clear();
    }
    void TearDown() override {
        if (!HasDictation) return;
        TypingScreenTest::TearDown();
    }
    // The "&" ends the paragraph, so the run has one line, "abcdef".
    void open() { openTest("abcdef\r\n&", 10); }
    QWidget* line() { return typingScreen_->inputLine; }
    MediaPlayer& player() { return typingScreen_->dictation.player(); }
};
} // namespace

TEST_F(DictationTest, AltSSwitchesBeforeTheStartOnly) {
    open();
    EXPECT_EQ(typingScreen_->dictationHint->text(), QString::fromUtf8("Alt S - bez diktátu"));
    EXPECT_TRUE(typingScreen_->dictationHint->isVisible());
    // Before the space, Alt S toggles dictation and the metronome's sound follows it. The second
    // Alt S brings the sound back, and the third one leaves dictation on for the start.
    pressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen_->run().dictationActive());
    EXPECT_EQ(typingScreen_->dictationHint->text(), "Alt S - diktovat text");
    EXPECT_FALSE(typingScreen_->run().metronomeSound())
        << "the voice replaces the metronome's beep";
    pressAlt(line(), 'J');
    EXPECT_FALSE(typingScreen_->run().metronomeSound()) << "Alt J is ignored while dictation is on";
    pressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen_->run().metronomeSound());
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    EXPECT_FALSE(typingScreen_->run().dictationAllowed());
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    pressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen_->run().dictationActive()) << "after the start Alt S changes nothing";
}

TEST_F(DictationTest, WrongKeyPausesAndTheNextRightKeyStepsBackOneSecond) {
    open();
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    QString error;
    // Playback starts at 5300 ms. If the pause lands near 5300, the right key resumes between
    // about 4300 and 4400.
    ASSERT_TRUE(player().seek(5300, error));
    ASSERT_TRUE(player().play(error));
    typeText(line(), "x");
    EXPECT_TRUE(typingScreen_->dictation.paused);
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Paused);
    const std::int64_t pausedAt = player().position();
    typeText(line(), "y");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Paused) << "a second wrong key changes nothing";
    typeText(line(), "a");
    EXPECT_FALSE(typingScreen_->dictation.paused);
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    EXPECT_GE(player().position(), pausedAt - 1000);
    // The 100 ms margin covers playback that moves on between the resume and this reading.
    EXPECT_LT(player().position(), pausedAt - 1000 + 100);
}

TEST_F(DictationTest, NoStepBackWithinTheFirstSecond) {
    open();
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    QString error;
    // 800 ms is under one second, so the right key resumes where it paused, without stepping back.
    ASSERT_TRUE(player().seek(800, error));
    ASSERT_TRUE(player().play(error));
    typeText(line(), "x");
    const std::int64_t pausedAt = player().position();
    typeText(line(), "a");
    EXPECT_GE(player().position(), pausedAt);
    EXPECT_LT(player().position(), pausedAt + 100);
}

TEST_F(DictationTest, EndedRecordingStaysSilent) {
    open();
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    QString error;
    // At the end of the recording, neither the wrong key nor the right key may restart playback.
    ASSERT_TRUE(player().seek(player().length(), error));
    typeText(line(), "x");
    typeText(line(), "a");
    EXPECT_EQ(player().position(), player().length());
    EXPECT_NE(player().mode(), MediaPlayer::Mode::Playing);
}

TEST_F(DictationTest, EvaluationEndsThePlayback) {
    open();
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    ASSERT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    // Typing the whole line and its line end finishes the test and brings up the evaluation.
    typeText(line(), "abcdef\r");
    ASSERT_TRUE(typingScreen_->evaluationPanel->isVisible());
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
    EXPECT_FALSE(typingScreen_->dictationHint->isVisible());
}

TEST_F(DictationTest, OfferedButNotSwitchedOnPlaysNothing) {
    open();
    pressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
    // The beat is called directly. Dictation was offered but never switched on, so the metronome
    // sounds one tone.
    typingScreen_->onMetronomeBeat();
    EXPECT_EQ(tones.size(), 1u) << "the metronome keeps its sound";
}

TEST_F(DictationTest, SoundOutputOffStillSwitchesTheLabelButPlaysNothing) {
    // This is set before open(), because the screen reads it when the test opens.
    session_.settings.soundOutput = false;
    open();
    pressAlt(line(), 'S');
    EXPECT_EQ(typingScreen_->dictationHint->text(), "Alt S - diktovat text");
    EXPECT_FALSE(typingScreen_->run().metronomeSound());
    pressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
}

TEST_F(DictationTest, UnreadableRecordingIsReportedOnceAndTheTestGoesOn) {
    // This overwrites the generated wave with bytes that are not a wave.
    dir_.write("Test10.wav", "not a wave");
    open();
    pressAlt(line(), 'S');
    pressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(shownMessages().size(), 1u);
    // "x" is the one wrong key and "ab" are right. Playback never started, so the wrong key leaves
    // nothing to pause.
    typeText(line(), "xab");
    EXPECT_EQ(shownMessages().size(), 1u) << "no further reports at later keys";
    EXPECT_EQ(typingScreen_->run().errorCount(), 1);
    EXPECT_FALSE(typingScreen_->dictation.paused);
}

TEST_F(DictationTest, PausedStateDoesNotCarryIntoTheNextRun) {
    // A pause left from an earlier run must be cleared when the next test opens.
    typingScreen_->dictation.paused = true;
    open();
    EXPECT_FALSE(typingScreen_->dictation.paused);
}
