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
QDateTime evaluationTime() {
    return QDateTime(QDate(2026, 12, 7), QTime(9, 45, 12));
}
int endCode = -1;
void recordEnd(int code) {
    endCode = code;
}
bool failWrites = false;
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
    void SetUp() override {
        TypingScreenTest::SetUp();
        now = evaluationTime();
        endCode = -1;
        failWrites = false;
        setEndProgramHook(recordEnd);
        setWriteFunction(maybeFailingWrite);
        dir.write("psani.dll", SettingsBytes(0, 0));
        dir.write("rychlost.07", "1\r\n");
        header = "07 Eva";
        dir.write(studentFile, header + "\r\n");
        session.student.header = header;
        session.location = StudentLocation::FromParameters({dir.name(""), "07"});
    }
    void TearDown() override {
        TypingScreenTest::TearDown();
        setEndProgramHook(nullptr);
        setWriteFunction(nullptr);
    }
    // Writes test 10 with one error in 60 seconds and stops at the evaluation.
    void writeTest(bool practice) {
        session.practice = practice;
        openTest("ab\r\n&", 10);
        PressKey(typingScreen->inputLine, Qt::Key_Space, " ");
        TypeText(typingScreen->inputLine, "axb");
        passSeconds(60);
        TypeText(typingScreen->inputLine, "\r");
        ASSERT_TRUE(typingScreen->evaluationPanel->isVisible());
    }
    std::string records() { return dir.read(studentFile).substr(header.size() + 2); }
    // The graded results of a test as the next start of the program counts them.
    int countAtNextStart(int test) {
        Session next;
        next.parameters = {dir.name(""), "07"};
        EXPECT_EQ(LoadStudentFiles(next), LoadResult::Loaded);
        return next.student.writeCount[test];
    }
    std::string header;
    const std::string studentFile = std::string(StudentFileStem) + ".07";
};
} // namespace

TEST_F(ResultsTest, GradedRunAppendsOneRecordAndCountsIt) {
    writeTest(false);
    EXPECT_EQ(typingScreen->evaluationPanel->endButton->text(),
              QString::fromUtf8("!!! Zavolejte vyučujícího !!!"));
    PressAlt(typingScreen->evaluationPanel->endButton, 'K');
    EXPECT_TRUE(typingScreen->isVisible()) << "Alt K does not end a graded run";
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q', Qt::ShiftModifier);
    EXPECT_TRUE(typingScreen->isVisible()) << "only Alt alone counts";
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_EQ(session.student.writeCount[10], 1);

    const std::string stored = records();
    const auto lineEnd = stored.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    const std::string line1 = stored.substr(0, lineEnd);
    const std::string line2 = stored.substr(lineEnd + 2, stored.size() - lineEnd - 4);
    EXPECT_EQ(ScrambleText(line1), "07122026");
    // 3 gross keystrokes, 1 error: 33.333 %, net speed 0.
    EXPECT_EQ(ScrambleText(line2), "100945001033.3330005.005.00");

    // The start-up reader counts it.
    EXPECT_EQ(countAtNextStart(10), 1);
}

TEST_F(ResultsTest, PracticeRunWritesNothing) {
    writeTest(true);
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_TRUE(typingScreen->isVisible());
    PressAlt(typingScreen->evaluationPanel->endButton, 'K');
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_EQ(records(), "");
    EXPECT_EQ(session.student.writeCount[10], 0);
}

TEST_F(ResultsTest, FailedWriteLeavesTheFileAsItWasAndMayBeRepeated) {
    writeTest(false);
    const std::string before = dir.read(studentFile);
    failWrites = true;
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_EQ(dir.read(studentFile), before) << "no fragment may stay in the file";
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(ENOSPC)));
    EXPECT_TRUE(typingScreen->isVisible());
    EXPECT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_EQ(session.student.writeCount[10], 0);

    failWrites = false;
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_EQ(session.student.writeCount[10], 1);
    EXPECT_EQ(countAtNextStart(10), 1) << "written exactly once";
}

TEST_F(ResultsTest, AFullDiskIsReported) {
    // The student file is the system's always-full device: every write fails for real.
    writeTest(false);
    const QString file = dir.path() + "/" + QString::fromStdString(studentFile);
    QFile::remove(file);
    ASSERT_TRUE(QFile::link("/dev/full", file));
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_TRUE(typingScreen->isVisible());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(ENOSPC)));
    EXPECT_EQ(session.student.writeCount[10], 0);
}

TEST_F(ResultsTest, AFileLockedByAnotherWriterIsReportedAndMayBeTriedAgain) {
    writeTest(false);
    // Another program holds the student file: the same student on another PC.
    HeldLock holder(dir.name(studentFile));
    ASSERT_TRUE(holder.held());
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith(QString("I/O error %1").arg(EWOULDBLOCK)));
    EXPECT_TRUE(shownMessages()[0].text.contains(QString::fromUtf8("jiný program")));
    EXPECT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_EQ(session.student.writeCount[10], 0);
    EXPECT_EQ(records(), "");

    holder.release();
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_EQ(session.student.writeCount[10], 1);
}

class DisketteResultsTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        dir.mkdir("floppy");
        // The student works from the diskette: its files have no extension.
        session.location = StudentLocation::FromParameters({"a:\\"});
        dir.write("floppy/" + std::string(StudentFileStem), header + "\r\n");
    }
    std::string diskRecords() {
        return dir.read("floppy/" + std::string(StudentFileStem)).substr(header.size() + 2);
    }
    ScopedEnv drive{"VORLEN_DRIVE_A", dir.path() + "/floppy"};
};

TEST_F(DisketteResultsTest, AskedUntilTheDisketteIsInserted) {
    writeTest(false);
    for (int i = 0; i < 3; ++i)
        queueMessageAnswer(MessageAnswer::Yes);
    setMessageObserver([this](const ShownMessage&) {
        if (shownMessages().size() == 3) dir.write("floppy/lekce2", "");
    });
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    setMessageObserver(nullptr);
    EXPECT_EQ(shownMessages().size(), 3u);
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_EQ(ScrambleText(diskRecords().substr(0, 8)), "07122026");
    EXPECT_EQ(session.student.writeCount[10], 1);
}

TEST_F(DisketteResultsTest, NoDisketteAndNoEndsTheProgramWithNothingWritten) {
    writeTest(false);
    queueMessageAnswer(MessageAnswer::Yes);
    queueMessageAnswer(MessageAnswer::No);
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_EQ(endCode, 1);
    EXPECT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(diskRecords(), "");
    EXPECT_EQ(session.student.writeCount[10], 0);
}

TEST_F(DisketteResultsTest, AnotherStudentsDisketteGetsNothing) {
    writeTest(false);
    dir.write("floppy/lekce2", "");
    dir.write("floppy/" + std::string(StudentFileStem), "08 Petr\r\n");
    PressAlt(typingScreen->evaluationPanel->endButton, 'Q');
    EXPECT_FALSE(typingScreen->isVisible());
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(dir.read("floppy/" + std::string(StudentFileStem)), "08 Petr\r\n");
    EXPECT_EQ(session.student.writeCount[10], 0);
}

TEST_F(ResultsTest, HidingThePanelShowsTheTypedText) {
    writeTest(true);
    typingScreen->evaluationPanel->hideButton->click();
    EXPECT_FALSE(typingScreen->evaluationPanel->isVisible());
    EXPECT_TRUE(typingScreen->restoreButton->isVisible());
    EXPECT_TRUE(typingScreen->restoreButton->hasFocus());
    // Leaving restoreButton acts as pressing it.
    typingScreen->evaluationPanel->endButton->setFocus();
    EXPECT_TRUE(typingScreen->evaluationPanel->isVisible());
    EXPECT_FALSE(typingScreen->restoreButton->isVisible());
}
