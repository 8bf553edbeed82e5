/*
 * Checks how loadStudentFiles reads a student's files from a working directory into a Session, and
 * how restoreLessonFile renames a marked lesson file back. Each test gets a fresh WorkDir. SetUp
 * clears the recorded message boxes and the prepared answers, writes the psani.dll settings, and
 * sets the session parameters to code 07, so load() reads files ending in .07. The tests check the
 * LoadResult, the Session fields and the messages that were recorded rather than shown.
 */
#include "core/scramble.h"
#include "platform/messagebox.h"
#include "storage/studentfiles.h"
#include "support/workdir.h"

#include "support/records.h"

#include <gtest/gtest.h>

namespace {
class StudentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearShownMessages();
        clearMessageAnswers();
        dir_.write("psani.dll", settingsBytes(0, 1));
        // Student files in the working directory under the code 07.
        session_.parameters = {dir_.name(""), "07"};
    }
    // Writes this edition's student file, StudentFileStem plus the .07 extension that SetUp's
    // parameters select.
    void student(const std::string& content) {
        dir_.write(std::string(StudentFileStem) + ".07", content);
    }
    LoadResult load() { return loadStudentFiles(session_); }
    WorkDir dir_;
    Session session_;
};
} // namespace

TEST_F(StudentTest, EveryFileIsReadIntoTheSession) {
    // The header must come back byte for byte. The name drops the leading "07 " and has its DOS
    // byte replaced, as the checks below expect.
    std::string name = "07 Jan Nov\xA0k"; // DOS á
    // Three records numbered 12 and one numbered 10 give writeCount[12] == 3 and writeCount[10] ==
    // 1.
    student(name + "\r\n" + scrambledRecord(12) + scrambledRecord(12) + scrambledRecord(12) +
            scrambledRecord(10));
    // rychlost.07 is the permission file. Edition 2 keeps its line in permissionLine, and the
    // other edition leaves permissionLine empty.
    dir_.write("rychlost.07", "100000000110\r\n");
    ASSERT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(session_.location.ext, ".07");
    EXPECT_EQ(session_.student.header, name);
    EXPECT_EQ(session_.student.name, "Jan Nov\xE1k");
    EXPECT_EQ(session_.student.writeCount[12], 3);
    EXPECT_EQ(session_.student.writeCount[10], 1);
    EXPECT_TRUE(session_.settings.templateVisible);
    EXPECT_TRUE(session_.settings.soundOutput);
    EXPECT_TRUE(session_.student.timeLimitAllowed);
    EXPECT_EQ(session_.student.permissionLine, CourseEdition == 2 ? "100000000110" : "");
    // Every file is present here, so no box may be shown.
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(StudentTest, MissingPermissionFileShowsTheBoxAndGoesOn) {
    student("01 Eva\r\n" + scrambledRecord(13));
    // The flag is set beforehand, so the test proves that a missing permission file clears it
    // while the load still succeeds.
    session_.student.timeLimitAllowed = true;
    ASSERT_EQ(load(), LoadResult::Loaded);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].text, "kk");
    EXPECT_EQ(shownMessages()[0].caption, "ll");
    EXPECT_EQ(shownMessages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(session_.student.timeLimitAllowed);
    EXPECT_EQ(session_.student.writeCount[13], 1);
}

TEST_F(StudentTest, MissingStudentFileStopsTheLoad) {
    // Only the other edition's file: this edition's file is missing.
    dir_.write(std::string(CourseEdition == 2 ? "tfil" : "tfil2") + ".07", "01 Eva\r\n");
    EXPECT_EQ(load(), LoadResult::StudentFileMissing);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].text, "kk");
}

TEST_F(StudentTest, BrokenSettingsAreReportedOnceNamingTheFile) {
    student("01 Eva\r\n");
    // Settings made of 1026 zero bytes are refused. The one message names the file and that size.
    dir_.write("psani.dll", std::string(1026, '\0'));
    EXPECT_EQ(load(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains("psani.dll"));
    EXPECT_TRUE(shownMessages()[0].text.contains("1026"));

    clearShownMessages();
    // Once the settings file is gone, the message starts with "I/O error 2", and again there is
    // exactly one box.
    QFile::remove(dir_.path() + "/psani.dll");
    EXPECT_EQ(load(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("I/O error 2"));
}

TEST_F(StudentTest, LessonLevelOfCourseOne) {
    if (CourseEdition != 1) GTEST_SKIP() << "course 1 only";
    student("01 Eva\r\n");
    dir_.write("rychlost.07", "1\r\n");
    ASSERT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(session_.student.lessonLevel, 0); // no progress file

    // The progress file holds the value XORed with 0x6B. A stored 5 loads as level 4, and a stored
    // 0 loads as 65535, which fits one less than the stored value, wrapping in 16 bits.
    dir_.write("file.07", std::to_string(5 ^ 0x6B) + "\r\n");
    ASSERT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(session_.student.lessonLevel, 4);

    dir_.write("file.07", std::to_string(0 ^ 0x6B) + "\r\n");
    ASSERT_EQ(load(), LoadResult::Loaded);
    EXPECT_EQ(session_.student.lessonLevel, 65535);

    clearShownMessages();
    // Text that is not a number is a read error whose message names file.07.
    dir_.write("file.07", "lekce\r\n");
    EXPECT_EQ(load(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains("file.07"));
}

TEST_F(StudentTest, RestoreLessonFileMovesTheMarkedFileBack) {
    const StudentLocation location = StudentLocation::fromParameters({dir_.name(""), "07"});
    // The marked name is the plain lesson name with an extra character before the extension.
    // Restoring renames it to the plain name.
    const std::string marked = "lekce1\u02D9.07";
    dir_.write(marked, "lesson");
    restoreLessonFile(location);
    EXPECT_TRUE(dir_.exists("lekce1.07"));
    EXPECT_FALSE(dir_.exists(marked));

    // The plain name exists already: nothing moves, nothing is reported.
    dir_.write(marked, "again");
    // The plain name exists now, so the marked file stays and the first file's content is
    // untouched.
    restoreLessonFile(location);
    EXPECT_TRUE(dir_.exists(marked));
    EXPECT_EQ(dir_.read("lekce1.07"), "lesson");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(StudentTest, RestoreLessonFileOnTheDiskette) {
    dir_.mkdir("floppy");
    // For this test, ScopedEnv maps drive A to the floppy folder, so the "a:\\" parameter resolves
    // there. On the diskette the marked name has no extension.
    ScopedEnv drive("VORLEN_DRIVE_A", dir_.path() + "/floppy");
    dir_.write("floppy/lekce1\u00A0", "lesson");
    restoreLessonFile(StudentLocation::fromParameters({"a:\\", "07"}));
    EXPECT_TRUE(dir_.exists("floppy/lekce1"));
    EXPECT_FALSE(dir_.exists("floppy/lekce1\u00A0"));
}

// Neither session_ nor the recorded messages are reset between folders. A message from any folder
// therefore fails the emptiness check of every later one.
TEST_F(StudentTest, FolderNamesOutsideWindows1250AreFound) {
    // "ø" and "€" have no place or a different one in Windows-1250; the path is used as given.
    for (const std::string folder : {"třída_ø", "kurz €", "日本"}) {
        dir_.mkdir(folder);
        dir_.write(folder + "/" + StudentFileStem + ".07",
                   "07 Eva\r\n" + scrambledRecord(FirstTest));
        dir_.write(folder + "/rychlost.07", "1\r\n");
        dir_.write(folder + "/lekce1\u02D9.07", "lesson");
        // The folder name ends in a slash, so the student location is inside it.
        session_.parameters = {dir_.name(folder + "/"), "07"};
        ASSERT_EQ(load(), LoadResult::Loaded) << folder;
        EXPECT_EQ(session_.student.name, "Eva");
        EXPECT_EQ(session_.student.writeCount[FirstTest], 1);
        EXPECT_TRUE(shownMessages().empty()) << folder;
        // Restoring uses the location that load() stored in the session.
        restoreLessonFile(session_.location);
        EXPECT_TRUE(dir_.exists(folder + "/lekce1.07")) << folder;
    }
}
