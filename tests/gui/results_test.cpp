/*
 * Tests what the evaluation panel's end button does after test 10 is written. A graded run stored
 * by Alt Q appends one scrambled record to the student file and raises writeCount, while a
 * practice run ends on Alt K and writes nothing. A failed store, whether a short write with
 * ENOSPC, /dev/full, a held lock or a missing diskette, shows an I/O error and leaves the panel up
 * so Alt Q can be tried again. Seams replace the program's end call and its write call, so an end
 * lands in endCode instead of exiting and writes can be made to fail halfway. countAtNextStart
 * reads the files back as a fresh Session would, checking that a record is counted exactly once.
 */
#include "app/windows.h"
#include "core/edition.h"
#include "core/record.h"
#include "core/scramble.h"
#include "core/session.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/system.h"
#include "storage/studentfiles.h"
#include "storage/testfile.h"
#include "support/typingscreen.h"
#include "support/typist.h"
#include "support/workdir.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/look.h"

#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// A fixed clock for now_, so the stored record does not depend on when the test runs.
QDateTime evaluationTime() {
    return QDateTime(QDate(2026, 12, 7), QTime(9, 45, 12));
}
// -1 means the program was not ended; the end seam stores any other code here.
int endCode = -1;
void recordEnd(int code) {
    endCode = code;
}
bool failWrites = false;
// With failWrites set, half of the bytes really reach the file before -1 and ENOSPC are returned,
// so a test can require the code under test to leave no fragment behind.
long maybeFailingWrite(int fd, const void* data, unsigned long size) {
    if (failWrites) {
        // Half of the record reaches the file before the disk is full.
        const long half = ::write(fd, data, size / 2);
        (void)half;
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

class ResultsTest : public TypingScreenTest {
  protected:
    // Held as fields, so both seams are replaced for the whole test and restored when the fixture
    // is destroyed.
    const Seam<void(int)>::Scope endSeam_{endProgramSeam(), recordEnd};
    const Seam<long(int, const void*, unsigned long)>::Scope writeSeam_{writeSeam(),
                                                                        maybeFailingWrite};
    void SetUp() override {
        TypingScreenTest::SetUp();
        now_ = evaluationTime();
        endCode = -1;
        failWrites = false;
        dir_.write("psani.dll", settingsBytes(0, 0));
        dir_.write("rychlost.07", "1\r\n");
        header_ = "07 Eva";
        // The header line ends in CRLF; records() skips header_.size() + 2 characters to start
        // right after it.
        dir_.write(studentFile_, header_ + "\r\n");
        session_.student.header = header_;
        session_.location = StudentLocation::fromParameters({dir_.name(""), "07"});
    }
    // Writes test 10 with one error in 60 seconds and stops at the evaluation.
    void writeTest(bool practice) {
        session_.practice = practice;
        openTest("ab\r\n&", 10);
        pressKey(typingScreen_->inputLine, Qt::Key_Space, " ");
        typeText(typingScreen_->inputLine, "axb");
        passSeconds(60);
        typeText(typingScreen_->inputLine, "\r");
        ASSERT_TRUE(typingScreen_->evaluationPanel->isVisible());
    }
    // substr throws if the file has become shorter than the header line.
    std::string records() { return dir_.read(studentFile_).substr(header_.size() + 2); }
    // The graded results of a test as the next start of the program counts them.
    int countAtNextStart(int test) {
        // A fresh Session given the same parameters as the program, so the count comes from the
        // files alone and not from session_.
        Session next;
        next.parameters = {dir_.name(""), "07"};
        EXPECT_EQ(loadStudentFiles(next), LoadResult::Loaded);
        return next.student.writeCount[test];
    }
    std::string header_;
    const std::string studentFile_ = std::string(StudentFileStem) + ".07";
};
} // namespace

TEST_F(ResultsTest, GradedRunAppendsOneRecordAndCountsIt) {
    writeTest(false);
    EXPECT_EQ(typingScreen_->evaluationPanel->endButton->text(),
              QString::fromUtf8("!!! Zavolejte vyučujícího !!!"));
    // In a graded run Alt K is ignored, and Alt Q with Shift held is ignored too; only plain Alt Q
    // stores and closes the screen.
    pressAlt(typingScreen_->evaluationPanel->endButton, 'K');
    EXPECT_TRUE(typingScreen_->isVisible()) << "Alt K does not end a graded run";
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q', Qt::ShiftModifier);
    EXPECT_TRUE(typingScreen_->isVisible()) << "only Alt alone counts";
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_EQ(session_.student.writeCount[10], 1);

    const std::string stored = records();
    const auto lineEnd = stored.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    const std::string line1 = stored.substr(0, lineEnd);
    // Takes the text between the first CRLF and the final one: for "X\r\nYY\r\n" (size 7, lineEnd
    // 1) this is substr(3, 2), "YY".
    const std::string line2 = stored.substr(lineEnd + 2, stored.size() - lineEnd - 4);
    EXPECT_EQ(scrambleText(line1), "07122026");
    // 3 gross keystrokes, 1 error: 33.333 %, net speed 0.
    EXPECT_EQ(scrambleText(line2), "100945001033.3330005.005.00");

    // The start-up reader counts it.
    EXPECT_EQ(countAtNextStart(10), 1);
}

// In practice the keys swap roles: Alt Q does nothing and Alt K ends the run.
TEST_F(ResultsTest, PracticeRunWritesNothing) {
    writeTest(true);
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_TRUE(typingScreen_->isVisible());
    pressAlt(typingScreen_->evaluationPanel->endButton, 'K');
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_EQ(records(), "");
    EXPECT_EQ(session_.student.writeCount[10], 0);
}

TEST_F(ResultsTest, FailedWriteLeavesTheFileAsItWasAndMayBeRepeated) {
    writeTest(false);
    const std::string before = dir_.read(studentFile_);
    failWrites = true;
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    // maybeFailingWrite left half a record in the file, so an unchanged file means that part was
    // removed again.
    EXPECT_EQ(dir_.read(studentFile_), before) << "no fragment may stay in the file";
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(ENOSPC)));
    EXPECT_TRUE(typingScreen_->isVisible());
    EXPECT_TRUE(typingScreen_->evaluationPanel->isVisible());
    EXPECT_EQ(session_.student.writeCount[10], 0);

    // The retry must succeed and be counted once, both in the session and by a fresh reader.
    failWrites = false;
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_EQ(session_.student.writeCount[10], 1);
    EXPECT_EQ(countAtNextStart(10), 1) << "written exactly once";
}

TEST_F(ResultsTest, AFullDiskIsReported) {
    // The student file is the system's always-full device: every write fails for real.
    writeTest(false);
    const QString file = dir_.path() + "/" + QString::fromStdString(studentFile_);
    QFile::remove(file);
    // The student file becomes a link to /dev/full, so the failure comes from the system while the
    // write seam passes the call through to ::write.
    ASSERT_TRUE(QFile::link("/dev/full", file));
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_TRUE(typingScreen_->isVisible());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(ENOSPC)));
    EXPECT_EQ(session_.student.writeCount[10], 0);
}

TEST_F(ResultsTest, AFileLockedByAnotherWriterIsReportedAndMayBeTriedAgain) {
    writeTest(false);
    // Another program holds the student file: the same student on another PC.
    HeldLock holder(dir_.name(studentFile_));
    ASSERT_TRUE(holder.held());
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(EWOULDBLOCK)));
    EXPECT_TRUE(shownMessages()[0].text.contains(QString::fromUtf8("jiný program")));
    EXPECT_TRUE(typingScreen_->evaluationPanel->isVisible());
    EXPECT_EQ(session_.student.writeCount[10], 0);
    EXPECT_EQ(records(), "");

    holder.release();
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_EQ(session_.student.writeCount[10], 1);
}

// The student's location becomes "a:\\" with no code, and drive_ points drive A at the floppy
// folder, so the student file there has no extension.
class DisketteResultsTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        dir_.mkdir("floppy");
        // The student works from the diskette: its files have no extension.
        session_.location = StudentLocation::fromParameters({"a:\\"});
        dir_.write("floppy/" + std::string(StudentFileStem), header_ + "\r\n");
    }
    std::string diskRecords() {
        return dir_.read("floppy/" + std::string(StudentFileStem)).substr(header_.size() + 2);
    }
    ScopedEnv drive_{"VORLEN_DRIVE_A", dir_.path() + "/floppy"};
};

TEST_F(DisketteResultsTest, AskedUntilTheDisketteIsInserted) {
    writeTest(false);
    // Three answers of Yes are queued for the three prompts; the hook below creates floppy/lekce2,
    // which these tests use as the inserted diskette, only when the third prompt is shown, so the
    // first two answers find no diskette.
    for (int i = 0; i < 3; ++i)
        queueMessageAnswer(MessageAnswer::Yes);
    {
        // The hook stays installed only until the closing brace.
        const Seam<void(const ShownMessage&)>::Scope insert(messageSeam(),
                                                            [this](const ShownMessage&) {
                                                                if (shownMessages().size() == 3)
                                                                    dir_.write("floppy/lekce2", "");
                                                            });
        pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    }
    EXPECT_EQ(shownMessages().size(), 3u);
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_EQ(scrambleText(diskRecords().substr(0, 8)), "07122026");
    EXPECT_EQ(session_.student.writeCount[10], 1);
}

TEST_F(DisketteResultsTest, NoDisketteAndNoEndsTheProgramWithNothingWritten) {
    writeTest(false);
    // Yes to the first prompt, then No to the second, ends the program with code 1 through the
    // seam before anything is written.
    queueMessageAnswer(MessageAnswer::Yes);
    queueMessageAnswer(MessageAnswer::No);
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_EQ(endCode, 1);
    EXPECT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(diskRecords(), "");
    EXPECT_EQ(session_.student.writeCount[10], 0);
}

TEST_F(DisketteResultsTest, AnotherStudentsDisketteGetsNothing) {
    writeTest(false);
    dir_.write("floppy/lekce2", "");
    // The diskette holds a student file with another header; storing must write nothing to it,
    // show no message and still close the screen.
    dir_.write("floppy/" + std::string(StudentFileStem), "08 Petr\r\n");
    pressAlt(typingScreen_->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen_->isVisible());
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(dir_.read("floppy/" + std::string(StudentFileStem)), "08 Petr\r\n");
    EXPECT_EQ(session_.student.writeCount[10], 0);
}

TEST_F(ResultsTest, HidingThePanelShowsTheTypedText) {
    writeTest(true);
    // Hiding the panel shows the restore button with focus; moving the focus away from it must
    // bring the panel back.
    typingScreen_->evaluationPanel->hideButton->click();
    EXPECT_FALSE(typingScreen_->evaluationPanel->isVisible());
    EXPECT_TRUE(typingScreen_->restoreButton->isVisible());
    EXPECT_TRUE(typingScreen_->restoreButton->hasFocus());
    // Leaving restoreButton acts as pressing it.
    typingScreen_->evaluationPanel->endButton->setFocus();
    EXPECT_TRUE(typingScreen_->evaluationPanel->isVisible());
    EXPECT_FALSE(typingScreen_->restoreButton->isVisible());
}
