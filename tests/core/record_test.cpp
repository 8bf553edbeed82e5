/*
 * Checks the stored form of one evaluated result: two fixed-width digit lines, each XOR-scrambled
 * and ended by CRLF. It also checks their decoding back into fields, the range checks that turn
 * impossible values into no record, and the scanner that finds records by their shape in a damaged
 * student file. example() supplies the base record that each case changes. xorEach redoes the
 * scrambling so that expected bytes can be written as plain text.
 */
#include "core/edition.h"
#include "core/grading.h"
#include "core/record.h"
#include "core/student.h"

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
    // Marks are kept as the four-character text that is stored, not as numbers.
    r.accuracyMarkText = "1.50";
    r.speedMarkText = "1.00";
    return r;
}

// XORs each byte with 0x5A, which the check in the loop below shows equals the scrambling done by
// encodeResultRecord. Applying it twice gives the text back.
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
    // Speed rounds half to even (92.5 to 092, 99.6 to 100), while the percent rounds half up
    // (0.0625 to 0.063).
    for (const auto& c : cases) {
        ResultRecord r = example();
        c.change(r);
        EXPECT_EQ(plainRecordLine1(r), c.line1) << c.what;
        EXPECT_EQ(plainRecordLine2(r), c.line2) << c.what;
        // The stored form is each plain line scrambled and followed by CRLF.
        EXPECT_EQ(encodeResultRecord(r), xorEach(c.line1) + "\r\n" + xorEach(c.line2) + "\r\n")
            << c.what;
    }
}

TEST(ResultRecord, DecodesWhatItWrote) {
    const std::string stored = encodeResultRecord(example());
    const std::size_t end1 = stored.find("\r\n");
    const std::string line1 = stored.substr(0, end1);
    const std::string line2 = stored.substr(end1 + 2, stored.size() - end1 - 4);
    const auto back = decodeResultRecord(line1, line2);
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
    const std::string plain2 = plainRecordLine2(example());
    const struct {
        const char* what;
        std::string line1, line2;
    } bad[] = {
        {"unscrambled", plainRecordLine1(example()), plain2},
        {"short line 1", line1.substr(1), line2},
        {"long line 2", line1, line2 + xorEach("0")},
        {"letter in the test", line1, xorEach("1x" + plain2.substr(2))},
        {"two points", line1, xorEach(plain2.substr(0, 9) + "00..200" + plain2.substr(16))},
        {"blank in a mark", line1, xorEach(plain2.substr(0, 19) + " .50" + plain2.substr(23))},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(decodeResultRecord(c.line1, c.line2).has_value()) << c.what;
}

TEST(ResultRecord, CountedWhenTheStudentFileIsRead) {
    ResultRecord twelve = example();
    twelve.test = 12;
    StudentData student;
    // The first line is the header. Each record after it adds one to writeCount at its test's
    // index, and tests with no record stay at zero.
    parseStudentFile("07 Jan Novak\r\n" + encodeResultRecord(example()) +
                         encodeResultRecord(twelve) + encodeResultRecord(twelve),
                     student);
    EXPECT_EQ(student.writeCount[10], 1);
    EXPECT_EQ(student.writeCount[12], 2);
    EXPECT_EQ(student.writeCount[11], 0);
}

TEST(ResultRecord, ImpossibleValuesAreNoRecord) {
    const struct {
        const char* what;
        int day, month, year, test, hour, minute;
        const char *accuracy, *speed;
        bool valid;
    } cases[] = {
        {"example", 7, 12, 2026, 10, 9, 45, "1.50", "1.00", true},
        {"leap day", 29, 2, 2024, 30, 23, 59, "5.00", "5.00", true},
        {"first test", 1, 1, 2000, 1, 0, 0, "1.00", "2.34", true},
        {"all nines", 99, 99, 9999, 10, 9, 45, "1.50", "1.00", false},
        {"day 0", 0, 12, 2026, 10, 9, 45, "1.50", "1.00", false},
        {"31 February", 31, 2, 2026, 10, 9, 45, "1.50", "1.00", false},
        {"no leap day", 29, 2, 2025, 10, 9, 45, "1.50", "1.00", false},
        {"month 13", 1, 13, 2026, 10, 9, 45, "1.50", "1.00", false},
        {"year 0", 1, 1, 0, 10, 9, 45, "1.50", "1.00", false},
        {"hour 24", 7, 12, 2026, 10, 24, 0, "1.50", "1.00", false},
        {"hour 45", 7, 12, 2026, 10, 45, 0, "1.50", "1.00", false},
        {"minute 60", 7, 12, 2026, 10, 9, 60, "1.50", "1.00", false},
        {"test 0", 7, 12, 2026, 0, 9, 45, "1.50", "1.00", false},
        {"test 31", 7, 12, 2026, 31, 9, 45, "1.50", "1.00", false},
        {"mark below 1", 7, 12, 2026, 10, 9, 45, "0.99", "1.00", false},
        {"mark above 5", 7, 12, 2026, 10, 9, 45, "1.50", "5.01", false},
        {"mark 9.99", 7, 12, 2026, 10, 9, 45, "9.99", "1.00", false},
        {"mark without digits", 7, 12, 2026, 10, 9, 45, "1.50", "....", false},
    };
    for (const auto& c : cases) {
        ResultRecord r = example();
        r.day = c.day;
        r.month = c.month;
        r.year = c.year;
        r.test = c.test;
        r.hour = c.hour;
        r.minute = c.minute;
        r.accuracyMarkText = c.accuracy;
        r.speedMarkText = c.speed;
        // The stored lines are built straight from the plain lines, so each impossible value
        // reaches the decoder exactly as written.
        const auto back =
            decodeResultRecord(xorEach(plainRecordLine1(r)), xorEach(plainRecordLine2(r)));
        EXPECT_EQ(back.has_value(), c.valid) << c.what;
    }
}

TEST(ResultRecord, EveryMarkTheGradingGivesDecodes) {
    // The range check must never refuse a record the program wrote.
    for (int test = FirstTest; test <= LastTest; ++test) {
        // Steps of 7 tenths sweep speeds up to 600 a minute and percents up to 6. Each pair is
        // paired with the marks the grading derives for that test's thresholds. formatFixed with 2
        // decimals and width 4 makes the stored mark text.
        for (int tenths = 0; tenths <= 6000; tenths += 7) {
            ResultRecord r = example();
            r.test = test;
            r.netSpeed = tenths / 10.0;
            r.errorPercent = tenths / 1000.0;
            r.accuracyMarkText = formatFixed(accuracyMarkOf(r.errorPercent), 2, 4);
            r.speedMarkText =
                formatFixed(speedMarkOf(r.netSpeed, thresholdsOfTest(ThisCourse, test)), 2, 4);
            const std::string stored = encodeResultRecord(r);
            const std::size_t end1 = stored.find("\r\n");
            // ASSERT stops the sweep at the first refusal and reports the test and both marks.
            ASSERT_TRUE(decodeResultRecord(stored.substr(0, end1),
                                           stored.substr(end1 + 2, stored.size() - end1 - 4)))
                << "test " << test << ", " << r.accuracyMarkText << " " << r.speedMarkText;
        }
    }
}

TEST(RecordScanner, FindsRecordsByShapeWhereverDamageStands) {
    const std::string record = encodeResultRecord(example());
    const std::size_t end1 = record.find("\r\n");
    const std::string date = record.substr(0, end1);
    const std::string result = record.substr(end1 + 2, record.size() - end1 - 4);
    // A line of the wrong length is Unreadable, and the result line after it then has no date. A
    // date followed by another date is DateWithoutResult. A date still pending when finish runs is
    // DateAtEnd. Empty lines are Unreadable too.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> recordLines;
        std::vector<std::pair<int, SkippedLine>> skipped;
    } cases[] = {
        {"two records", {date, result, date, result}, {2, 4}, {}},
        {"interrupted date line",
         {date.substr(0, 5) + date, result},
         {},
         {{2, SkippedLine::Unreadable}, {3, SkippedLine::ResultWithoutDate}}},
        {"date without its result",
         {date, date, result},
         {3},
         {{2, SkippedLine::DateWithoutResult}}},
        {"date at the end", {date, result, date}, {2}, {{4, SkippedLine::DateAtEnd}}},
        {"result without date", {result, date, result}, {3}, {{2, SkippedLine::ResultWithoutDate}}},
        {"glued onto a line",
         {"Eva" + date, result, date, result},
         {4},
         {{2, SkippedLine::Unreadable}, {3, SkippedLine::ResultWithoutDate}}},
        {"empty lines",
         {"", date, result, ""},
         {3},
         {{2, SkippedLine::Unreadable}, {5, SkippedLine::Unreadable}}},
    };
    for (const auto& c : cases) {
        std::vector<int> found;
        std::vector<std::pair<int, SkippedLine>> skipped;
        RecordScanner scanner;
        scanner.onRecord = [&](int line, const StoredResult&) { found.push_back(line); };
        scanner.onSkipped = [&](int line, SkippedLine why) { skipped.emplace_back(line, why); };
        // Numbering starts at 2, and each record is reported at the number of its result line, the
        // second line of its pair.
        int line = 2;
        for (const std::string& text : c.lines)
            scanner.addLine(text, line++);
        // finish must run after the last line; only then is a trailing date reported.
        scanner.finish();
        EXPECT_EQ(found, c.recordLines) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}
