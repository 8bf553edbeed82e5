// Appending result records to a student file that an interrupted write, another program
// or another system left in any state: earlier records stay whole and every reader counts
// the same records.
#include "core/classresults.h"
#include "core/edition.h"
#include "core/evaluation.h"
#include "core/record.h"
#include "core/session.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "storage/resultlog.h"
#include "storage/studentfiles.h"
#include "support/workdir.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The student file for the location set in SetUp: the common stem with the extension .07.
const std::string StudentFile = std::string(StudentFileStem) + ".07";
const std::string Header = "07 Eva Novakova";

// Builds one stored record. Callers vary the test and the minute so that records of the same test
// differ in the file.
std::string record(int test, int minute) {
    ResultRecord r;
    r.day = 7;
    r.month = 12;
    r.year = 2026;
    r.test = test;
    r.hour = 9;
    r.minute = minute;
    r.errors = 3;
    r.errorPercent = 0.2;
    r.netSpeed = 147;
    r.accuracyMarkText = "1.50";
    r.speedMarkText = "1.00";
    return encodeResultRecord(r);
}

// appendLocked mends the file's tail with repairStudentFileTail before writing the data. On
// failure it returns false and leaves the errno value in error: EWOULDBLOCK for a held lock and
// ENOSPC for a full disk in the tests below.
bool append(const std::string& data, int& error) {
    return appendLocked(StudentFile, data, repairStudentFileTail, error);
}

// Each test gets a fresh working folder and session. expectRecords reads the same file twice, once
// the way the program does at start-up and once the way the class results do.
class ResultLog : public ::testing::Test {
  protected:
    // The location is this folder with the number 07, which selects the .07 files written here.
    void SetUp() override {
        clearShownMessages();
        dir_.write("psani.dll", settingsBytes(0, 0));
        dir_.write("rychlost.07", "1\r\n");
        session_.parameters = {dir_.name(""), "07"};
    }
    // Graded results by test as the program counts them at start-up.
    std::array<std::uint8_t, 31> programCounts() {
        // Each call loads again from disk, so the counts reflect the file as it is at that moment.
        EXPECT_EQ(loadStudentFiles(session_), LoadResult::Loaded);
        return session_.student.writeCount;
    }
    // The same as the class results read them.
    std::array<int, 31> classCounts(Problems& problems) {
        return readStudentResults(QString::fromStdString(StudentFile), CourseEdition,
                                  dir_.read(StudentFile), problems)
            .countByTest;
    }
    int total(const std::array<std::uint8_t, 31>& counts) {
        int sum = 0;
        for (int c : counts)
            sum += c;
        return sum;
    }
    // Both readers agree and find `expected` records in all.
    void expectRecords(int expected, const std::string& where) {
        const auto program = programCounts();
        Problems problems;
        const auto classes = classCounts(problems);
        EXPECT_EQ(total(program), expected) << where;
        // The per-test comparison makes both readers skip the same damaged tail, not merely reach
        // the same total.
        for (std::size_t t = 0; t < program.size(); ++t)
            EXPECT_EQ(program[t], classes[t]) << where << ", test " << t;
        // A mended tail must never run into the header, so the name stays whole.
        EXPECT_EQ(session_.student.header, Header) << where;
    }
    WorkDir dir_;
    Session session_;
};
} // namespace

// repairStudentFileTail gives how much of the file to keep and what to write before the next
// record. A missing line end is supplied: CR LF, or LF after a lone CR. An empty file gets CR LF
// as an empty header line. LF-only ends stay as they are. A piece of a date line, or a result line
// with no date line, is cut back to the header's end. A date line followed by a piece of its
// result line is kept through the date line's CR LF.
TEST(StudentFileTail, MendedBeforeAnAppend) {
    const std::string rec = record(FirstTest, 1);
    const std::size_t end1 = rec.find("\r\n");
    const struct {
        const char* what;
        std::string content;
        std::size_t keep;
        std::string add;
    } cases[] = {
        {"whole lines", Header + "\r\n" + rec, Header.size() + 2 + rec.size(), ""},
        {"header alone, no line end", Header, Header.size(), "\r\n"},
        {"header and CR", Header + "\r", Header.size() + 1, "\n"},
        {"empty file", "", 0, "\r\n"},
        {"LF line ends", Header + "\n", Header.size() + 1, ""},
        {"piece of a date line", Header + "\r\n" + rec.substr(0, 5), Header.size() + 2, ""},
        {"date line and a piece", Header + "\r\n" + rec.substr(0, end1 + 2 + 4),
         Header.size() + 2 + end1 + 2, ""},
        {"record without its line end", Header + "\r\n" + rec.substr(0, rec.size() - 2),
         Header.size() + 2 + rec.size() - 2, "\r\n"},
        {"record without its LF", Header + "\r\n" + rec.substr(0, rec.size() - 1),
         Header.size() + 2 + rec.size() - 1, "\n"},
        {"result line after the header",
         Header + "\r\n" + rec.substr(end1 + 2, rec.size() - end1 - 4), Header.size() + 2, ""},
    };
    for (const auto& c : cases) {
        const TailRepair mend = repairStudentFileTail(c.content);
        EXPECT_EQ(mend.keep, c.keep) << c.what;
        EXPECT_EQ(mend.add, c.add) << c.what;
    }
}

TEST_F(ResultLog, RecordAfterAHeaderWithoutLineEndKeepsTheNameWhole) {
    // The header alone, or the header with a CR alone: the append supplies the missing bytes, so
    // the date line does not join the name.
    for (const std::string& start : {Header, Header + "\r"}) {
        dir_.write(StudentFile, start);
        int error = 0;
        ASSERT_TRUE(append(record(FirstTest, 1), error));
        EXPECT_EQ(dir_.read(StudentFile), Header + "\r\n" + record(FirstTest, 1));
        expectRecords(1, "header " + std::to_string(start.size()));
        EXPECT_EQ(session_.student.writeCount[FirstTest], 1);
    }
}

// Simulates a kill after each prefix of an append, from none to all 39 bytes of a record: 8 for
// the date line, 27 for the result line and two CR LFs.
TEST_F(ResultLog, KilledAtEveryByteOfAnAppend) {
    const std::string before = Header + "\r\n" + record(FirstTest, 1) + record(FirstTest + 1, 2);
    const std::string interrupted = record(FirstTest + 2, 3);
    const std::string next = record(FirstTest, 4);
    for (std::size_t n = 0; n <= interrupted.size(); ++n) {
        const std::string where = "killed after " + std::to_string(n) + " bytes";
        // What a program killed after n bytes of its append leaves behind.
        dir_.write(StudentFile, before + interrupted.substr(0, n));
        // The interrupted record counts once only its line end is missing.
        const int done = n >= interrupted.size() - 2 ? 3 : 2;
        expectRecords(done, where);

        int error = 0;
        ASSERT_TRUE(append(next, error)) << where;
        const std::string after = dir_.read(StudentFile);
        // Earlier records stay byte for byte and the new record ends the file. What lies between
        // depends on how the tail was mended.
        EXPECT_EQ(after.substr(0, before.size()), before) << where;
        EXPECT_EQ(after.substr(after.size() - next.size()), next) << where;
        expectRecords(done + 1, where);
        // These are the first record in before and next; the interrupted record is for FirstTest +
        // 2.
        EXPECT_EQ(session_.student.writeCount[FirstTest], 2) << where;
    }
}

TEST_F(ResultLog, FailedWriteLeavesTheMendedFile) {
    // Two stray bytes follow a whole record; mending cuts them off.
    dir_.write(StudentFile, Header + "\r\n" + record(FirstTest, 1) + "\x12\x34");
    // The disk fills after a few bytes of the record.
    const Seam<long(int, const void*, unsigned long)>::Scope full(
        writeSeam(), [](int fd, const void* data, unsigned long size) -> long {
            // A call that writes five bytes reports success. Any shorter write still puts its
            // bytes in the file but reports ENOSPC.
            const long n = ::write(fd, data, std::min(size, 5ul));
            if (n == 5) return n;
            errno = ENOSPC;
            return -1;
        });
    int error = 0;
    EXPECT_FALSE(append(record(FirstTest, 2) + record(FirstTest, 3), error));
    EXPECT_EQ(error, ENOSPC);
    // Neither the stray bytes nor any piece written before the failure remain: the file ends at
    // its mended length.
    EXPECT_EQ(dir_.read(StudentFile), Header + "\r\n" + record(FirstTest, 1));
}

TEST_F(ResultLog, RealKillDuringTheWrite) {
    dir_.write(StudentFile, Header + "\r\n" + record(FirstTest, 1));
    // A child process does the append, so that a real SIGKILL can end it midway while the parent
    // checks the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes part of the record, then the process dies as a power cut would end it.
        const Seam<long(int, const void*, unsigned long)>::Scope powerCut(
            writeSeam(), [](int fd, const void* data, unsigned long) -> long {
                // The thirteen bytes are the 8-digit date line, its CR LF and three characters of
                // the result line. The process then dies before the call returns.
                if (::write(fd, data, 13) == 13) ::kill(::getpid(), SIGKILL);
                return -1;
            });
        int error = 0;
        append(record(FirstTest, 2), error);
        // Reached only if the kill failed. _exit skips exit handlers and destructors, and the
        // parent then fails its SIGKILL check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Exactly those 13 bytes reached the file, and both readers count only the earlier record.
    EXPECT_EQ(dir_.read(StudentFile).size(), Header.size() + 2 + record(FirstTest, 1).size() + 13);
    expectRecords(1, "after the kill");
    int error = 0;
    ASSERT_TRUE(append(record(FirstTest, 3), error));
    // The whole date line of the killed record stays; the piece after it is cut.
    const std::string killed = record(FirstTest, 2);
    // The killed record's 10 bytes of date line and CR LF stay before the new record, and the 3
    // bytes after them are cut.
    EXPECT_EQ(dir_.read(StudentFile), Header + "\r\n" + record(FirstTest, 1) +
                                          killed.substr(0, killed.find('\n') + 1) +
                                          record(FirstTest, 3));
    expectRecords(2, "after the next append");
}

// Two processes each append 500 records at once. The reader must find 1000 whole records, no
// problems and 500 for each test.
TEST_F(ResultLog, TwoWritersAtOnceNeverInterleave) {
    dir_.write(StudentFile, Header + "\r\n");
    constexpr int PerWriter = 500;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            for (int i = 0; i < PerWriter; ++i) {
                int error = 0;
                // i % 60 keeps the minute within 0 to 59. A failed append makes the child exit
                // with 1, which the parent reports.
                if (!append(record(FirstTest + w, i % 60), error)) _exit(1);
            }
            _exit(0);
        }
    }
    for (pid_t w : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(w, &status, 0), w);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Problems problems;
    const ClassStudent read = readStudentResults(QString::fromStdString(StudentFile), CourseEdition,
                                                 dir_.read(StudentFile), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.results.size(), 2u * PerWriter);
    EXPECT_EQ(read.countByTest[FirstTest], PerWriter);
    EXPECT_EQ(read.countByTest[FirstTest + 1], PerWriter);
}

TEST_F(ResultLog, WriterGivesUpWhenTheFileStaysLocked) {
    dir_.write(StudentFile, Header + "\r\n");
    HeldLock holder(dir_.name(StudentFile));
    ASSERT_TRUE(holder.held());
    int error = 0;
    // The append does not wait for the lock. It fails with EWOULDBLOCK and writes nothing, and it
    // succeeds once the holder releases the lock.
    EXPECT_FALSE(append(record(FirstTest, 1), error));
    EXPECT_EQ(error, EWOULDBLOCK);
    EXPECT_EQ(dir_.read(StudentFile), Header + "\r\n");
    holder.release();
    EXPECT_TRUE(append(record(FirstTest, 1), error));
}

// What becomes of a graded run the student ends: only a stored run is appended and counted.
TEST(StoreGradedRun, AnswersWhatBecameOfTheRun) {
    // VORLEN_DRIVE_A points drive A at the floppy folder, which holds the diskette's student file.
    // A file LEKCE2 there marks the diskette as inserted in these cases.
    WorkDir dir;
    dir.mkdir("floppy");
    const ScopedEnv driveA("VORLEN_DRIVE_A", dir.path() + "/floppy");
    const std::string diskFile = "floppy/" + std::string(StudentFileStem);
    const Evaluation run = evaluationOf(ThisCourse, FirstTest, 1500, 3, 600,
                                        QDateTime(QDate(2026, 12, 7), QTime(9, 45, 12)));
    const struct {
        const char* what;
        bool diskette, diskInserted;
        std::string diskHeader;
        bool writeFails;
        StoreOutcome outcome;
    } cases[] = {
        {"hard disk", false, false, "", false, StoreOutcome::Stored},
        {"hard disk, full", false, false, "", true, StoreOutcome::WriteFailed},
        {"own diskette", true, true, Header, false, StoreOutcome::Stored},
        {"another student's diskette", true, true, "08 Jan", false, StoreOutcome::ForeignDiskette},
        {"no diskette, student gives up", true, false, Header, false, StoreOutcome::Abandoned},
    };
    for (const auto& c : cases) {
        clearMessageAnswers();
        // With no diskette inserted, this No leads to Abandoned.
        queueMessageAnswer(MessageAnswer::No); // to the question for the diskette
        dir.write(StudentFile, Header + "\r\n");
        dir.write(diskFile, c.diskHeader + "\r\n");
        if (c.diskInserted)
            dir.write("floppy/LEKCE2", "");
        else
            QFile::remove(dir.path() + "/floppy/LEKCE2");
        std::optional<Seam<long(int, const void*, unsigned long)>::Scope> fullDisk;
        if (c.writeFails)
            fullDisk.emplace(writeSeam(), [](int, const void*, unsigned long) -> long {
                errno = ENOSPC;
                return -1;
            });
        Session session;
        session.location = StudentLocation::fromParameters(
            c.diskette ? std::vector<std::string>{"a:\\"}
                       : std::vector<std::string>{dir.name(""), "07"});
        session.student.header = Header;
        // The content before storing, which is compared with the content after.
        const std::string written = dir.read(c.diskette ? diskFile : StudentFile);

        EXPECT_EQ(storeGradedRun(session, run), c.outcome) << c.what;
        fullDisk.reset();
        const bool stored = c.outcome == StoreOutcome::Stored;
        EXPECT_EQ(session.student.writeCount[FirstTest], stored ? 1 : 0) << c.what;
        // Only a stored run appends its encoded record and raises the count. Every other outcome
        // leaves the file and the count as they were.
        EXPECT_EQ(dir.read(c.diskette ? diskFile : StudentFile),
                  stored ? written + encodeResultRecord(recordOf(run)) : written)
            << c.what;
    }
    clearMessageAnswers();
}
