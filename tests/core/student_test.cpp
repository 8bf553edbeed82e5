/*
 * Checks how a student's files are found and read. This covers the folder and extension taken from
 * the start parameters, and the header and per-test result counts of the student file. It also
 * covers the two switches of the settings file, the permission line with its time limit, and the
 * lesson level. Each parser either fills a StudentData or returns an optional. parsed() runs the
 * student-file parser on a fresh StudentData.
 */
#include "core/record.h"
#include "core/scramble.h"
#include "core/student.h"

#include "support/records.h"

#include <gtest/gtest.h>

namespace {
// All bytes are zero except 1024 and 1026, the two switches that parseSettings reads. The buffer
// is exactly SettingsMinSize long, the smallest size it accepts.
std::string settingsBytes(unsigned char template1024, unsigned char sound1026) {
    std::string bytes(SettingsMinSize, '\0');
    bytes[1024] = static_cast<char>(template1024);
    bytes[1026] = static_cast<char>(sound1026);
    return bytes;
}

StudentData parsed(const std::string& studentFile) {
    StudentData student;
    parseStudentFile(studentFile, student);
    return student;
}
} // namespace

TEST(StudentLocation, DirectoryAndExtensionFromParameters) {
    // The extension is a point plus at most three characters of the second parameter. It is a lone
    // point, which is diskette mode, when there is no second parameter or the folder starts with
    // drive letter a or b in either case.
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
        const StudentLocation location = StudentLocation::fromParameters(c.params);
        EXPECT_EQ(location.dir, c.params[0]);
        EXPECT_EQ(location.ext, c.ext) << c.params[0];
        EXPECT_EQ(location.disketteMode(), c.ext == ".") << c.params[0];
    }
    const StudentLocation location = StudentLocation::fromParameters({"D:\\TRIDA\\", "07"});
    EXPECT_EQ(location.studentFilePath(), std::string("D:\\TRIDA\\") + StudentFileStem + ".07");
    EXPECT_EQ(location.permissionFilePath(), "D:\\TRIDA\\rychlost.07");
    EXPECT_EQ(location.lessonProgressFilePath(), "D:\\TRIDA\\file.07");
    // The marked lesson file adds one character to the lesson file's name, and that character
    // differs in diskette mode.
    EXPECT_EQ(location.markedLessonFilePath(), "D:\\TRIDA\\lekce1\u02D9.07");
    EXPECT_EQ(location.lessonFilePath(), "D:\\TRIDA\\lekce1.07");
    const StudentLocation diskette = StudentLocation::fromParameters({"a:\\", "07"});
    EXPECT_EQ(diskette.markedLessonFilePath(), "a:\\lekce1\u00A0.");
    EXPECT_EQ(diskette.lessonFilePath(), "a:\\lekce1.");
    EXPECT_TRUE(StudentLocation().empty());
    EXPECT_FALSE(location.empty());
}

TEST(StudentFile, HeaderNameAndCounts) {
    const std::string name = "07 Jan Nov\xA0k"; // DOS á
    const StudentData student = parsed(name + "\r\n" + scrambledRecord(12) + scrambledRecord(12) +
                                       scrambledRecord(12) + scrambledRecord(10));
    // The header is kept as read. The name drops the first three bytes and converts the byte noted
    // above.
    EXPECT_EQ(student.header, name);
    EXPECT_EQ(student.name, "Jan Nov\xE1k");
    EXPECT_EQ(student.writeCount[12], 3);
    EXPECT_EQ(student.writeCount[10], 1);
    int total = 0;
    for (int n = 1; n <= 30; ++n)
        total += student.writeCount[n];
    EXPECT_EQ(total, 4);
}

TEST(StudentFile, HeaderLengthsAndLineEnds) {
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
    for (const auto& c : cases) {
        const StudentData student = parsed(c.file);
        EXPECT_EQ(student.header, c.header);
        EXPECT_EQ(student.name, c.name);
    }
}

TEST(StudentFile, RecordsWithLfLineEndsAndBadNumbersAreHandled) {
    std::string lf = scrambledRecord(11);
    // Erases the CR of each CRLF, leaving a record with LF line ends.
    for (auto p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n"))
        lf.erase(p, 1);
    // A test field that is not a number, or is 31 or 00, counts for no test. Only the two test-11
    // records count.
    const std::string bad = scrambleText("01012026") + "\r\n" + scrambleText("xx") + "\r\n";
    const std::string out = scrambleText("01012026") + "\r\n" + scrambleText("31") + "\r\n";
    const std::string zero = scrambleText("01012026") + "\r\n" + scrambleText("00") + "\r\n";
    const StudentData student = parsed("01 Eva\n" + lf + bad + out + zero + scrambledRecord(11));
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(student.writeCount[n], n == 11 ? 2 : 0) << n;
}

TEST(StudentFile, OnlyTheWholeLinesBeforeTheReadLimitCount) {
    // The file as read past the limit, its last record cut by it behind one long line.
    std::string bytes = "01 Eva\r\n" + scrambledRecord(11);
    const std::string cut = scrambledRecord(12);
    bytes.append(StudentFileReadMax - bytes.size() - cut.size() + 1, 'y');
    bytes += "\r\n" + cut;
    ASSERT_GT(bytes.size(), StudentFileReadMax);
    const StudentData student = parsed(bytes);
    EXPECT_EQ(student.writeCount[11], 1);
    EXPECT_EQ(student.writeCount[12], 0);
}

TEST(Settings, TheTwoSwitchesOfTheSettingsFile) {
    const struct {
        unsigned char b1024, b1026;
        bool templ, sound;
    } cases[] = {{0, 1, true, true}, {1, 0, false, false}, {2, 2, false, false}};
    for (const auto& c : cases) {
        const std::optional<Settings> settings = parseSettings(settingsBytes(c.b1024, c.b1026));
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->templateVisible, c.templ);
        EXPECT_EQ(settings->soundOutput, c.sound);
    }
    EXPECT_FALSE(parseSettings(std::string(SettingsMinSize - 1, '\0')).has_value());
}

TEST(PermissionFile, PermissionLineAndTimeLimit) {
    StudentData student;
    // A first character '1' allows the time limit. The line itself is kept only in course 2.
    parsePermissionFile("100000000110\r\nsecond line\r\n", student);
    EXPECT_TRUE(student.timeLimitAllowed);
    EXPECT_EQ(student.permissionLine, CourseEdition == 2 ? "100000000110" : "");

    parsePermissionFile(std::string(60, '1') + "\r\n", student);
    // Course 2 keeps at most 50 characters of the line.
    EXPECT_EQ(student.permissionLine.size(), CourseEdition == 2 ? 50u : 0u);

    // Neither "0" nor "1" first: the switch keeps its value.
    parsePermissionFile("x\r\n", student);
    EXPECT_TRUE(student.timeLimitAllowed);
    parsePermissionFile("0\r\n", student);
    EXPECT_FALSE(student.timeLimitAllowed);
}

TEST(LessonProgressFile, LevelIsTheStoredNumberScrambledLessOne) {
    const struct {
        std::string text;
        std::optional<std::uint16_t> level;
    } cases[] = {
        {std::to_string(5 ^ 0x6B) + "\r\n", 4},
        {std::to_string(0 ^ 0x6B) + "\r\n", 65535},
        {"  " + std::to_string(41 ^ 0x6B), 40},
        {"lekce\r\n", std::nullopt},
        {"12x\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLessonLevel(c.text), c.level) << c.text;
}
