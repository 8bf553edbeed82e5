/*
 * Pins down the stored form of a result record: two fixed-width plain lines, each XORed byte by
 * byte with 0x5A and followed by a CR LF that is not XORed. A table of one-field changes checks
 * padding, cutting and rounding. Decoding must return what encoding wrote and refuse lines of the
 * wrong length or shape. Loading a student file must count its records per test.
 */
#include "evaluation/record.h"
#include "platform/messagebox.h"
#include "storage/student.h"
#include "support/workdir.h"

#include <gtest/gtest.h>

namespace {
// Test 10 evaluated on 7 December 2026 at 09:45: 3 errors, 0.2 %, 147 a minute.
ResultRecord example() {
    ResultRecord r;
    r.day = 7;
    r.month = 12;
    r.year = 2026;
    r.test = 10;
    r.hour = 9;
    r.minute = 45;
    r.errors = 3;
    r.errorPercent = 0.2;
    r.netSpeed = 147;
    r.accuracyMarkText = "1.50";
    r.speedMarkText = "1.00";
    return r;
}

// Builds the expected stored lines from the plain ones; applying it twice gives the text back.
std::string xorEach(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c ^ 0x5A);
    return text;
}
} // namespace

TEST(ResultRecord, FieldsAreZeroFilledAndCut) {
    const struct {
        const char* what;
        void (*change)(ResultRecord&);
        const char *line1, *line2;
    } cases[] = {
        {"example", [](ResultRecord&) {}, "07122026", "100945003000.2001471.501.00"},
        {"small date and time",
         [](ResultRecord& r) {
             r.month = 3;
             r.minute = 0;
         },
         "07032026", "100900003000.2001471.501.00"},
        {"5 errors", [](ResultRecord& r) { r.errors = 5; }, "07122026",
         "100945005000.2001471.501.00"},
        {"50 errors", [](ResultRecord& r) { r.errors = 50; }, "07122026",
         "100945050000.2001471.501.00"},
        {"1234 errors", [](ResultRecord& r) { r.errors = 1234; }, "07122026",
         "100945123000.2001471.501.00"},
        {"speed 92.5 to even", [](ResultRecord& r) { r.netSpeed = 92.5; }, "07122026",
         "100945003000.2000921.501.00"},
        {"speed 99.6", [](ResultRecord& r) { r.netSpeed = 99.6; }, "07122026",
         "100945003000.2001001.501.00"},
        {"speed 9.4", [](ResultRecord& r) { r.netSpeed = 9.4; }, "07122026",
         "100945003000.2000091.501.00"},
        {"speed 1234", [](ResultRecord& r) { r.netSpeed = 1234; }, "07122026",
         "100945003000.2001231.501.00"},
        {"no keystroke", [](ResultRecord& r) { r.errorPercent = 1.2; }, "07122026",
         "100945003001.2001471.501.00"},
        {"12.5 %", [](ResultRecord& r) { r.errorPercent = 12.5; }, "07122026",
         "100945003012.5001471.501.00"},
        {"percent half up", [](ResultRecord& r) { r.errorPercent = 0.0625; }, "07122026",
         "100945003000.0631471.501.00"},
    };
    for (const auto& c : cases) {
        ResultRecord r = example();
        c.change(r);
        EXPECT_EQ(PlainRecordLine1(r), c.line1) << c.what;
        EXPECT_EQ(PlainRecordLine2(r), c.line2) << c.what;
        EXPECT_EQ(EncodeResultRecord(r), xorEach(c.line1) + "\r\n" + xorEach(c.line2) + "\r\n")
            << c.what;
    }
}

TEST(ResultRecord, DecodesWhatItWrote) {
    const std::string stored = EncodeResultRecord(example());
    const std::size_t end1 = stored.find("\r\n");
    const std::string line1 = stored.substr(0, end1);
    const std::string line2 = stored.substr(end1 + 2, stored.size() - end1 - 4);
    const auto back = DecodeResultRecord(line1, line2);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->day, 7);
    EXPECT_EQ(back->month, 12);
    EXPECT_EQ(back->year, 2026);
    EXPECT_EQ(back->test, 10);
    EXPECT_EQ(back->hour, 9);
    EXPECT_EQ(back->minute, 45);
    EXPECT_EQ(back->errors, 3);
    EXPECT_DOUBLE_EQ(back->errorPercent, 0.2);
    EXPECT_EQ(back->speed, 147);
    EXPECT_EQ(back->accuracyMarkText, "1.50");
    EXPECT_EQ(back->speedMarkText, "1.00");

    // Lines of the wrong length or shape are no record.
    const std::string plain2 = PlainRecordLine2(example());
    // The cases fail as follows. Plain lines lack the XOR. One character too few or too many
    // breaks the fixed length. A letter in the test, a second point in the percent (characters 9
    // to 15) or a blank in the accuracy mark (19 to 22) breaks the shape.
    const struct {
        const char* what;
        std::string line1, line2;
    } bad[] = {
        {"unscrambled", PlainRecordLine1(example()), plain2},
        {"short line 1", line1.substr(1), line2},
        {"long line 2", line1, line2 + xorEach("0")},
        {"letter in the test", line1, xorEach("1x" + plain2.substr(2))},
        {"two points", line1, xorEach(plain2.substr(0, 9) + "00..200" + plain2.substr(16))},
        {"blank in a mark", line1, xorEach(plain2.substr(0, 19) + " .50" + plain2.substr(23))},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(DecodeResultRecord(c.line1, c.line2).has_value()) << c.what;
}

// Loading a file of a header line and three stored records counts one write for test 10, two for
// 12 and none for 11, and shows no message.
TEST(ResultRecord, CountedWhenTheStudentFileIsRead) {
    ResetStudentData();
    clearShownMessages();
    WorkDir dir;
    dir.write("psani.dll", SettingsBytes(0, 0));
    dir.write("rychlost.07", "1\r\n");
    ResultRecord twelve = example();
    twelve.test = 12;
    dir.write(std::string(StudentFileStem) + ".07",
              "07 Jan Novak\r\n" + EncodeResultRecord(example()) + EncodeResultRecord(twelve) +
                  EncodeResultRecord(twelve));
    SetStudentLocation({dir.name(""), "07"});
    ASSERT_EQ(LoadStudentData(), LoadResult::Loaded);
    EXPECT_EQ(TestWriteCount[10], 1);
    EXPECT_EQ(TestWriteCount[12], 2);
    EXPECT_EQ(TestWriteCount[11], 0);
    EXPECT_TRUE(shownMessages().empty());
    ResetStudentData();
}
