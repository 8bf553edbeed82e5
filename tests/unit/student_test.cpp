/*
 * Tests how student data is found and loaded from files. SetStudentLocation turns the start
 * parameters into a directory and an extension. LoadStudentData then reads the student file's
 * header and its scrambled test records, the settings in psani.dll, the permission file and, in
 * course 1, the lesson level. Boxes the loader would show are captured and read back with
 * shownMessages. The loader's state is global, so each fixture test resets it in SetUp and calls
 * location() before loading.
 */
#include "platform/messagebox.h"
#include "storage/scramble.h"
#include "storage/student.h"
#include "support/workdir.h"

#include <gtest/gtest.h>

namespace {
// One scrambled two-line record of a test, as the result log writes it.
std::string record(int test) {
    // Three bytes hold two digits and the terminator, which is enough for test numbers 1 to 30.
    // The second line of a record begins with that number.
    char number[3];
    std::snprintf(number, sizeof number, "%02d", test);
    return ScrambleText("07122026") + "\r\n" +
           ScrambleText(std::string(number) + "0945003000.2001471.501.00") + "\r\n";
}

// SetUp clears the global student state and the captured messages, then writes settings that turn
// both the template and sound on.
class StudentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStudentData();
        clearShownMessages();
        clearMessageAnswers();
        dir.write("psani.dll", SettingsBytes(0, 1));
    }
    // Student files in the working directory under the code 07.
    void location() { SetStudentLocation({dir.name(""), "07"}); }
    void student(const std::string& content) {
        dir.write(std::string(StudentFileStem) + ".07", content);
    }
    WorkDir dir;
};
} // namespace

// The extension is a dot followed by at most three characters of the second parameter, so "12345"
// gives ".123". The drives a: and b:, in either case, and a single parameter give a bare ".".
TEST(StudentLocation, DirectoryAndExtensionFromParameters) {
    const struct {
        std::vector<std::string> params;
        std::string ext;
    } cases[] = {
        {{"D:\\TRIDA\\", "07"}, ".07"},
        {{"D:\\TRIDA\\", "12345"}, ".123"},
        {{"a:\\", "07"}, "."},
        {{"B:\\", "07"}, "."},
        {{"/home/trida/"}, "."},
        {{"alfa/", "07"}, ".07"}, // a relative folder is not a drive letter
        {{"", "07"}, ".07"},
    };
    for (const auto& c : cases) {
        SetStudentLocation(c.params);
        EXPECT_EQ(StudentDir, c.params[0]);
        EXPECT_EQ(StudentExt, c.ext) << c.params[0];
    }
    SetStudentLocation({"D:\\TRIDA\\", "07"});
    EXPECT_EQ(StudentFilePath(), std::string("D:\\TRIDA\\") + StudentFileStem + ".07");
    EXPECT_EQ(PermissionFilePath(), "D:\\TRIDA\\rychlost.07");
}

TEST_F(StudentTest, HeaderNameAndCounts) {
    location();
    // Byte 0xA0 is á in the DOS code page. The header keeps the raw byte, while StudentName skips
    // the first three characters and converts the byte to 0xE1.
    std::string name = "07 Jan Nov\xA0k"; // DOS á
    student(name + "\r\n" + record(12) + record(12) + record(12) + record(10));
    dir.write("rychlost.07", "1\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(StudentHeader, name);
    EXPECT_EQ(StudentName, "Jan Nov\xE1k");
    EXPECT_EQ(TestWriteCount[12], 3);
    EXPECT_EQ(TestWriteCount[10], 1);
    int total = 0;
    // Summing all thirty counters shows that no test other than 10 and 12 was counted.
    for (int n = 1; n <= 30; ++n)
        total += TestWriteCount[n];
    EXPECT_EQ(total, 4);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(StudentTest, HeaderLengthsAndLineEnds) {
    location();
    const std::string hundred(100, 'x');
    const struct {
        std::string file;
        std::string header;
        std::string name;
    } cases[] = {
        {hundred + "\r\n", hundred.substr(0, 77), hundred.substr(3, 74)},
        {"abc\r\n", "abc", ""},
        {"ab\n", "ab", ""},
        {"01 Eva\n", "01 Eva", "Eva"},
        {"01 Eva", "01 Eva", "Eva"},
    };
    // The header is cut to 77 characters, and the name is the header from its fourth character on,
    // so a 100-character line gives 74 name characters. A header shorter than four characters
    // gives an empty name, and a last line without a line end is still read.
    dir.write("rychlost.07", "1\n");
    for (const auto& c : cases) {
        student(c.file);
        ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
        EXPECT_EQ(StudentHeader, c.header);
        EXPECT_EQ(StudentName, c.name);
    }
}

TEST_F(StudentTest, RecordsWithLfLineEndsAndBadNumbersAreHandled) {
    location();
    std::string lf = record(11);
    // Each pass erases only the "\r", so "\r\n" becomes "\n".
    for (auto p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n"))
        lf.erase(p, 1);
    const std::string bad = ScrambleText("01012026") + "\r\n" + ScrambleText("xx") + "\r\n";
    const std::string out = ScrambleText("01012026") + "\r\n" + ScrambleText("31") + "\r\n";
    const std::string zero = ScrambleText("01012026") + "\r\n" + ScrambleText("00") + "\r\n";
    // The records numbered "xx", "31" and "00" are not counted because they are not numbers from 1
    // to 30. Only the two records of test 11 count, including the one with LF line ends.
    student("01 Eva\n" + lf + bad + out + zero + record(11));
    dir.write("rychlost.07", "1\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(TestWriteCount[n], n == 11 ? 2 : 0) << n;
}

TEST_F(StudentTest, SettingsBytes) {
    location();
    student("01 Eva\r\n");
    dir.write("rychlost.07", "0\r\n");
    const struct {
        unsigned char b1024, b1026;
        bool templ, sound;
    } cases[] = {{0, 1, true, true}, {1, 0, false, false}, {2, 2, false, false}};
    for (const auto& c : cases) {
        dir.write("psani.dll", SettingsBytes(c.b1024, c.b1026));
        ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
        EXPECT_EQ(TemplateVisible, c.templ);
        EXPECT_EQ(SoundOutput, c.sound);
    }
}

TEST_F(StudentTest, PermissionLine) {
    location();
    student("01 Eva\r\n");
    dir.write("rychlost.07", "100000000110\r\nsecond line\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_TRUE(TimeLimitAllowed);
    // A leading "1" allows the time limit. The whole line is kept only in course edition 2, and at
    // most 50 characters of it, as the 60-character case below shows.
    EXPECT_EQ(PermissionLine, CourseEdition == 2 ? "100000000110" : "");

    dir.write("rychlost.07", std::string(60, '1') + "\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(PermissionLine.size(), CourseEdition == 2 ? 50u : 0u);

    // Neither "0" nor "1" first: the switch keeps its value.
    dir.write("rychlost.07", "x\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    // The value stays true from the previous load because LoadStudentData does not reset it when
    // the first character is unknown.
    EXPECT_TRUE(TimeLimitAllowed);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(StudentTest, MissingPermissionFileShowsTheBoxAndGoesOn) {
    location();
    student("01 Eva\r\n" + record(13));
    // Set beforehand so that the test shows a missing permission file turning the time limit off,
    // while the records are still counted.
    TimeLimitAllowed = true;
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].text, "kk");
    EXPECT_EQ(shownMessages()[0].caption, "ll");
    EXPECT_EQ(shownMessages()[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(TimeLimitAllowed);
    EXPECT_EQ(TestWriteCount[13], 1);
}

TEST_F(StudentTest, MissingStudentFileStopsTheLoad) {
    location();
    // Only the other edition's file: this edition's file is missing.
    dir.write(std::string(CourseEdition == 2 ? "tfil" : "tfil2") + ".07", "01 Eva\r\n");
    EXPECT_EQ(LoadStudentData(), LoadResult::StudentFileMissing);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].text, "kk");
}

TEST_F(StudentTest, BrokenSettingsAreReportedOnceNamingTheFile) {
    location();
    student("01 Eva\r\n");
    // A settings file of 1026 bytes is rejected, and the message names both the file and that
    // length.
    dir.write("psani.dll", std::string(1026, '\0'));
    EXPECT_EQ(LoadStudentData(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains("psani.dll"));
    EXPECT_TRUE(shownMessages()[0].text.contains("1026"));

    clearShownMessages();
    QFile::remove(dir.path() + "/psani.dll");
    EXPECT_EQ(LoadStudentData(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    // A missing settings file is also a read error, reported once with text that begins with "I/O
    // error 2".
    EXPECT_TRUE(shownMessages()[0].text.startsWith("I/O error 2"));
}

TEST_F(StudentTest, LessonLevelOfCourseOne) {
    if (CourseEdition != 1) GTEST_SKIP() << "course 1 only";
    location();
    student("01 Eva\r\n");
    dir.write("rychlost.07", "1\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(LessonLevel, 0); // no progress file

    // The progress file stores the level XOR 0x6B. Writing 5 ^ 0x6B, which is 110, loads as level
    // 4, one less than the stored number. Writing 0 ^ 0x6B loads as 65535, which is 0 minus 1
    // wrapped to 16 bits.
    dir.write("file.07", std::to_string(5 ^ 0x6B) + "\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(LessonLevel, 4);

    dir.write("file.07", std::to_string(0 ^ 0x6B) + "\r\n");
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(LessonLevel, 65535);

    clearShownMessages();
    // A line that is not a number is a read error whose message names the progress file.
    dir.write("file.07", "lekce\r\n");
    EXPECT_EQ(LoadStudentData(), LoadResult::ReadError);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains("file.07"));
}

TEST(Scramble, IsItsOwnInverse) {
    const std::string plain = "10094500300 0.2001471.501.00";
    // ScrambleText is an XOR, so applying it twice returns the input. With key 0x01, 'a' becomes
    // '`' and 'b' becomes 'c', and empty input stays empty.
    EXPECT_EQ(ScrambleText(ScrambleText(plain)), plain);
    EXPECT_EQ(ScrambleTextKey("0", 0x5A), std::string(1, static_cast<char>('0' ^ 0x5A)));
    EXPECT_EQ(ScrambleTextKey("ab", 0x01), "`c");
    EXPECT_EQ(ScrambleText(""), "");
}

TEST_F(StudentTest, RestoreLessonFileMovesTheMarkedFileBack) {
    location();
    // The mark U+02D9 follows "lekce1", and RestoreLessonFile renames the file to "lekce1.07".
    const std::string marked = "lekce1\u02D9.07";
    dir.write(marked, "lesson");
    RestoreLessonFile();
    EXPECT_TRUE(dir.exists("lekce1.07"));
    EXPECT_FALSE(dir.exists(marked));

    // The plain name exists already: nothing moves, nothing is reported.
    dir.write(marked, "again");
    // The existing "lekce1.07" is not overwritten and the marked file stays where it is.
    RestoreLessonFile();
    EXPECT_TRUE(dir.exists(marked));
    EXPECT_EQ(dir.read("lekce1.07"), "lesson");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(StudentTest, RestoreLessonFileOnTheDiskette) {
    dir.mkdir("floppy");
    // VORLEN_DRIVE_A maps "a:\" to a directory. There the extension is a bare ".", so the restored
    // name has no extension and the mark is U+00A0.
    ScopedEnv drive("VORLEN_DRIVE_A", dir.path() + "/floppy");
    SetStudentLocation({"a:\\", "07"});
    dir.write("floppy/lekce1\u00A0", "lesson");
    RestoreLessonFile();
    EXPECT_TRUE(dir.exists("floppy/lekce1"));
    EXPECT_FALSE(dir.exists("floppy/lekce1\u00A0"));
}

TEST_F(StudentTest, FolderNamesOutsideWindows1250AreFound) {
    // "ø" and "€" have no place or a different one in Windows-1250; the path is used as given.
    for (const std::string folder : {"třída_ø", "kurz €", "日本"}) {
        dir.mkdir(folder);
        dir.write(folder + "/" + StudentFileStem + ".07", "07 Eva\r\n" + record(FirstTest));
        dir.write(folder + "/rychlost.07", "1\r\n");
        dir.write(folder + "/lekce1\u02D9.07", "lesson");
        SetStudentLocation({dir.name(folder + "/"), "07"});
        ASSERT_EQ(LoadStudentData(), LoadResult::Loaded) << folder;
        EXPECT_EQ(StudentName, "Eva");
        EXPECT_EQ(TestWriteCount[FirstTest], 1);
        EXPECT_TRUE(shownMessages().empty()) << folder;
        RestoreLessonFile();
        EXPECT_TRUE(dir.exists(folder + "/lekce1.07")) << folder;
    }
}
