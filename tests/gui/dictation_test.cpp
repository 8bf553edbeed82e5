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
std::vector<int> tones;
void recordTone(int hz, int) {
    tones.push_back(hz);
}

// Course 2 only: the typing screen with a ten-second recording of test 10.
class DictationTest : public TypingScreenTest {
  protected:
    void SetUp() override {
        if (!HasDictation) GTEST_SKIP() << "course 2 only";
        TypingScreenTest::SetUp();
        writeWave(dir.path() + "/Test10.wav", 22050, 1, 16, 10.0, 440);
        session.settings.soundOutput = true;
        typingScreen->dictation.available = true;
        typingScreen->dictation.recording = dir.path() + "/Test10.wav";
        tones.clear();
        setToneObserver(recordTone);
    }
    void TearDown() override {
        if (!HasDictation) return;
        setToneObserver(nullptr);
        TypingScreenTest::TearDown();
    }
    void open() { openTest("abcdef\r\n&", 10); }
    QWidget* line() { return typingScreen->inputLine; }
    MediaPlayer& player() { return typingScreen->dictation.player(); }
};
} // namespace

TEST_F(DictationTest, AltSSwitchesBeforeTheStartOnly) {
    open();
    EXPECT_EQ(typingScreen->dictationHint->text(), QString::fromUtf8("Alt S - bez diktátu"));
    EXPECT_TRUE(typingScreen->dictationHint->isVisible());
    PressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen->run().dictationActive());
    EXPECT_EQ(typingScreen->dictationHint->text(), "Alt S - diktovat text");
    EXPECT_FALSE(typingScreen->run().metronomeSound()) << "the voice replaces the metronome's beep";
    PressAlt(line(), 'J');
    EXPECT_FALSE(typingScreen->run().metronomeSound()) << "Alt J is ignored while dictation is on";
    PressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen->run().metronomeSound());
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    EXPECT_FALSE(typingScreen->run().dictationAllowed());
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    PressAlt(line(), 'S');
    EXPECT_TRUE(typingScreen->run().dictationActive()) << "after the start Alt S changes nothing";
}

TEST_F(DictationTest, WrongKeyPausesAndTheNextRightKeyStepsBackOneSecond) {
    open();
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    QString error;
    ASSERT_TRUE(player().Seek(5300, error));
    ASSERT_TRUE(player().Play(error));
    TypeText(line(), "x");
    EXPECT_TRUE(typingScreen->dictation.paused);
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Paused);
    const std::int64_t pausedAt = player().Position();
    TypeText(line(), "y");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Paused) << "a second wrong key changes nothing";
    TypeText(line(), "a");
    EXPECT_FALSE(typingScreen->dictation.paused);
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    EXPECT_GE(player().Position(), pausedAt - 1000);
    EXPECT_LT(player().Position(), pausedAt - 1000 + 100);
}

TEST_F(DictationTest, NoStepBackWithinTheFirstSecond) {
    open();
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    QString error;
    ASSERT_TRUE(player().Seek(800, error));
    ASSERT_TRUE(player().Play(error));
    TypeText(line(), "x");
    const std::int64_t pausedAt = player().Position();
    TypeText(line(), "a");
    EXPECT_GE(player().Position(), pausedAt);
    EXPECT_LT(player().Position(), pausedAt + 100);
}

TEST_F(DictationTest, EndedRecordingStaysSilent) {
    open();
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    QString error;
    ASSERT_TRUE(player().Seek(player().Length(), error));
    TypeText(line(), "x");
    TypeText(line(), "a");
    EXPECT_EQ(player().Position(), player().Length());
    EXPECT_NE(player().mode(), MediaPlayer::Mode::Playing);
}

TEST_F(DictationTest, EvaluationEndsThePlayback) {
    open();
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    ASSERT_EQ(player().mode(), MediaPlayer::Mode::Playing);
    TypeText(line(), "abcdef\r");
    ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
    EXPECT_FALSE(typingScreen->dictationHint->isVisible());
}

TEST_F(DictationTest, OfferedButNotSwitchedOnPlaysNothing) {
    open();
    PressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
    typingScreen->OnMetronomeBeat();
    EXPECT_EQ(tones.size(), 1u) << "the metronome keeps its sound";
}

TEST_F(DictationTest, SoundOutputOffStillSwitchesTheLabelButPlaysNothing) {
    session.settings.soundOutput = false;
    open();
    PressAlt(line(), 'S');
    EXPECT_EQ(typingScreen->dictationHint->text(), "Alt S - diktovat text");
    EXPECT_FALSE(typingScreen->run().metronomeSound());
    PressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(player().mode(), MediaPlayer::Mode::NotOpen);
}

TEST_F(DictationTest, UnreadableRecordingIsReportedOnceAndTheTestGoesOn) {
    dir.write("Test10.wav", "not a wave");
    open();
    PressAlt(line(), 'S');
    PressKey(line(), Qt::Key_Space, " ");
    EXPECT_EQ(shownMessages().size(), 1u);
    TypeText(line(), "xab");
    EXPECT_EQ(shownMessages().size(), 1u) << "no further reports at later keys";
    EXPECT_EQ(typingScreen->run().errorCount(), 1);
    EXPECT_FALSE(typingScreen->dictation.paused);
}

TEST_F(DictationTest, PausedStateDoesNotCarryIntoTheNextRun) {
    typingScreen->dictation.paused = true;
    open();
    EXPECT_FALSE(typingScreen->dictation.paused);
}
