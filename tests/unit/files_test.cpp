/*
 * Tests of the file layer that turns Windows-style names into host paths. Drive letters are looked
 * up in VORLEN_DRIVE_x variables, and a lookup falls back to a case-insensitive match only when no
 * file has the exact name. Names that start with a colon are treated as ordinary files and not as
 * Qt resources. The tests also cover bounded reads, appends that leave the file unchanged when a
 * write fails, the I/O error message box, and queued message answers.
 */
#include "platform/files.h"
#include "platform/messagebox.h"
#include "support/workdir.h"

#include <cerrno>
#include <gtest/gtest.h>

TEST(Files, DriveMapAndWindowsNames) {
    ScopedEnv a("VORLEN_DRIVE_A", "/media/diskette");
    ScopedEnv d("VORLEN_DRIVE_D", "/srv/trida/");
    // An empty value leaves drive Q unmapped, so names on it resolve to an empty path.
    ScopedEnv q("VORLEN_DRIVE_Q", QString());
    const struct {
        std::string name;
        QString host;
    } cases[] = {
        {"a:\\tfil2.", "/media/diskette/tfil2"},
        {"A:\\lekce2.", "/media/diskette/lekce2"},
        {"d:\\TRIDA\\tfil2.07", "/srv/trida/TRIDA/tfil2.07"},
        {"D:\\diktaty\\Test12.wav", "/srv/trida/diktaty/Test12.wav"},
        {"q:\\x", ""},
        {"/home/skola/tfil2.07", "/home/skola/tfil2.07"},
        {"Test12", "Test12"},
        {"lekce1\u02D9.07", QString("lekce1") + QChar(0x2D9) + ".07"},
    };
    // Drive letters are matched in either case, backslashes become slashes, a trailing dot is
    // dropped and a trailing slash in the mapping is not doubled. Names without a drive pass
    // through unchanged, including non-ASCII ones.
    for (const auto& c : cases)
        EXPECT_EQ(hostPath(c.name), c.host) << c.name;
    EXPECT_FALSE(fileExists("q:\\x"));
}

TEST(Files, CaseInsensitiveFallbackOnlyWhenTheExactNameIsMissing) {
    WorkDir dir;
    dir.write("OBRKLAV.bmp", "upper");
    // Only the upper-case file exists, so the mixed-case name is found through the
    // case-insensitive fallback.
    EXPECT_TRUE(fileExists("obrklav.BMP"));
    std::string data;
    int error = 0;
    ASSERT_TRUE(readFileBytes("obrklav.BMP", data, error));
    EXPECT_EQ(data, "upper");
    // Once a file with exactly the requested name exists, it is chosen over the case-insensitive
    // match.
    dir.write("obrklav.BMP", "exact");
    ASSERT_TRUE(readFileBytes("obrklav.BMP", data, error));
    EXPECT_EQ(data, "exact");
    EXPECT_FALSE(readFileBytes("missing", data, error));
    // A missing file makes the read fail with ENOENT in the error out-parameter.
    EXPECT_EQ(error, ENOENT);
}

TEST(Files, NamesStartingWithAColonAreFilesNotQtResources) {
    WorkDir dir;
    EXPECT_EQ(hostPath(":trida/tfil2.07"), "./:trida/tfil2.07");
    // "./" because the helper, too, would take a leading colon for a Qt resource.
    dir.write("./:ICU", "relative");
    EXPECT_TRUE(fileExists(":ICU"));
    std::string data;
    int error = 0;
    ASSERT_TRUE(readFileBytes(":icu", data, error));
    EXPECT_EQ(data, "relative");

    // Found by the case-insensitive fallback on a mapped drive.
    ScopedEnv a("VORLEN_DRIVE_A", dir.path());
    dir.write("./:Tfil2", "drive");
    // The returned path has the name as it is spelled on disk, not as it was requested.
    EXPECT_EQ(existingHostPath("a:\\:TFIL2."), dir.path() + "/:Tfil2");
    ASSERT_TRUE(readFileBytes("a:\\:tfil2.", data, error));
    EXPECT_EQ(data, "drive");
}

TEST(Files, ReadStopsOneByteAfterTheLimit) {
    WorkDir dir;
    dir.write("big", std::string(100, 'x'));
    std::string data;
    int error = 0;
    // With a limit of 10 the read returns 11 bytes, one past the limit, so a caller can tell a
    // file that is too large from one that fits exactly.
    ASSERT_TRUE(readFileBytes("big", data, error, 10));
    EXPECT_EQ(data.size(), 11u);
}

namespace {
// The number of calls to failingWrite that still succeed before it starts reporting a full disk.
int writesLeft = 0;
// Writes a few bytes, then fails as a full disk does.
long failingWrite(int fd, const void* data, unsigned long size) {
    if (writesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Writing at most 5 bytes per call forces appendLocked to loop over short writes.
    return ::write(fd, data, size < 5 ? size : 5);
}
} // namespace

TEST(Files, AppendIsWholeOrNothing) {
    WorkDir dir;
    // The repair callback keeps the whole existing content and adds nothing, so only the append
    // itself is under test.
    const auto keepAll = [](const std::string& content) { return TailRepair{content.size(), ""}; };
    dir.write("tfil2.07", "header\r\n");
    int error = 0;
    // Two calls of 5 bytes succeed and the third fails, so 10 of the 18 bytes reach the disk
    // first. The file must still hold only its header afterwards.
    writesLeft = 2;
    {
        const Seam<long(int, const void*, unsigned long)>::Scope full(writeSeam(), failingWrite);
        EXPECT_FALSE(appendLocked("tfil2.07", "0123456789abcdef\r\n", keepAll, error));
    }
    EXPECT_EQ(error, ENOSPC);
    EXPECT_EQ(dir.read("tfil2.07"), "header\r\n");

    ASSERT_TRUE(appendLocked("tfil2.07", "record\r\n", keepAll, error));
    EXPECT_EQ(dir.read("tfil2.07"), "header\r\nrecord\r\n");

    // Appending to a missing file fails with ENOENT and does not create the file.
    EXPECT_FALSE(appendLocked("nothere", "x", keepAll, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(dir.exists("nothere"));
}

TEST(Files, IoErrorBoxCarriesTheErrno) {
    clearShownMessages();
    // The box text is "I/O error" with the errno, a blank line, and then the context text.
    reportIoError(13, "Soubor x");
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].text, "I/O error 13\n\nSoubor x");
    EXPECT_EQ(ioErrorText(2), "I/O error 2");
}

TEST(MessageBox, AnswersGivenInAdvanceAreUsedInOrder) {
    clearMessageAnswers();
    clearShownMessages();
    queueMessageAnswer(MessageAnswer::Yes);
    queueMessageAnswer(MessageAnswer::No);
    // Queued answers are used in the order they were queued, one per message shown.
    EXPECT_EQ(showMessage("q1", "c", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::Yes);
    EXPECT_EQ(showMessage("q2", "c", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    ASSERT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(shownMessages()[1].text, "q2");
}
