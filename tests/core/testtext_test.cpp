#include "core/testtext.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TestText, ParagraphLinesStrokesAndLineEndRule) {
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
        int strokes;
        bool hard;
    } cases[] = {
        {"Ab\r\nc\r\n&", {"Ab\r", "c\r"}, 6, false},
        {"Ab\r\nc\r\n~", {"Ab\r", "c\r"}, 6, true},
        // Text after the marker is ignored.
        {"Ab\r\nc\r\n&second paragraph\r\n~", {"Ab\r", "c\r"}, 6, false},
        {"\x80\r\n&", {"\xC8\r"}, 5, false},       // DOS Č becomes Windows-1250 Č and counts 4
        {"x\r\n", {"x\r"}, 2, false},              // no marker: the paragraph ends with the file
        {"a b\nc\n&", {"a b\r", "c\r"}, 6, false}, // bare LF read as CR LF
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(checkTestTextBytes(c.bytes).ok) << c.bytes;
        const TestParagraph p = readTestParagraph(c.bytes);
        EXPECT_EQ(p.lines, c.lines) << c.bytes;
        EXPECT_EQ(p.strokes, c.strokes) << c.bytes;
        EXPECT_EQ(p.hardLineEnds, c.hard) << c.bytes;
    }
}

TEST(TestText, SizeLimitIsTheFileAsStored) {
    // Just under the limit with LF line ends, over it once every LF has its CR.
    std::string lines;
    while (lines.size() + 15 <= TestTextSize - 4)
        lines += std::string(14, 'a') + "\n";
    const std::string file = lines + "&";
    ASSERT_LE(file.size(), TestTextSize);
    ASSERT_GT(file.size() + lines.size() / 15, TestTextSize);
    EXPECT_TRUE(checkTestTextBytes(file).ok);
    const TestParagraph p = readTestParagraph(file);
    ASSERT_EQ(p.lines.size(), lines.size() / 15);
    EXPECT_EQ(p.lines.back(), std::string(14, 'a') + "\r");
    // The 16-bit count wraps, as the counter shown always did.
    EXPECT_EQ(p.strokes, static_cast<std::uint16_t>(lines.size() / 15 * 15));
}

TEST(TestText, RefusesBadFilesNamingTheLine) {
    const std::string long65(65, 'a');
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"ok\r\n" + long65 + "\r\n&", "Řádek 2 je delší než 64 znaků."},
        {std::string(31001, 'a'), "delší než 31000 bajtů"},
        {"ab\rcd\r\n&", "Řádek 1 nekončí znaky CR LF."},
        {"Tom & Jerry\r\n&", "Řádek 1 obsahuje znak & uprostřed řádku"},
        {"ok\r\nTom ~ Jerry\r\n~", "Řádek 2 obsahuje znak ~ uprostřed řádku"},
        {"a\tb\r\n&", "Řádek 1 obsahuje řídicí znak 9"},
        {"ok\r\na\xDD"
         "b\r\n&",
         "Řádek 2 obsahuje řídicí znak 221"},
        {"a\x7F\r\n&", "Řádek 1 obsahuje řídicí znak 127"},
        {"&", "nemá žádný řádek"},
        {"abc", "Řádek 1 nekončí znaky CR LF."},
    };
    for (const auto& c : cases) {
        const TestTextCheck check = checkTestTextBytes(c.bytes);
        EXPECT_FALSE(check.ok) << c.expected;
        EXPECT_TRUE(check.problem.contains(QString::fromUtf8(c.expected)))
            << check.problem.toStdString();
    }
    EXPECT_TRUE(checkTestTextBytes(std::string(64, 'a') + "\r\n&").ok);
}
