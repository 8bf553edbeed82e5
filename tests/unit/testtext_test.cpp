/*
 * Checks LoadTestText and ScanParagraph, which share the global TestText buffer and the Paragraph
 * arrays. Both are indexed from 1. LoadTestText copies Test<n> into the buffer and either accepts
 * it or shows one message and loads nothing. ScanParagraph then counts lines, strokes and hard
 * line ends up to the first "&" or "~". SetUp calls ResetTestText, so every test starts from an
 * empty buffer.
 */
#include "core/chartable.h"
#include "platform/messagebox.h"
#include "support/workdir.h"
#include "text/testtext.h"

#include <gtest/gtest.h>

namespace {
class TestTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetTestText();
        clearShownMessages();
        clearMessageAnswers();
    }
    bool load(int n, const std::string& bytes) {
        dir.write("Test" + std::to_string(n), bytes);
        return LoadTestText(n);
    }
    WorkDir dir;
};
} // namespace

// The stroke counts fit one stroke per plain character and per line end, and two for the capital
// A. For example, "Ab", an end, "c" and an end give 2+1+1+1+1 = 6.
TEST_F(TestTextTest, ScansLinesStrokesAndLineEndRule) {
    const struct {
        std::string bytes;
        int lines;
        int strokes;
        int hard;
    } cases[] = {
        {"Ab\r\nc\r\n&", 2, 6, 0},
        {"Ab\r\nc\r\n~", 2, 6, 1},
        {"Ab\r\nc\r\n&second paragraph\r\n~", 2, 6, 0}, // text after the marker is ignored
        {"\x80\r\n&", 1, 5, 0},                         // DOS Č counts 4
        {"x\r\n", 1, 2, 0},                             // no marker: ends at the loaded bytes
        {"a b\nc\n&", 2, 6, 0},                         // bare LF read as CR LF
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(10, c.bytes)) << c.bytes;
        ScanParagraph();
        EXPECT_EQ(ParagraphStart[1], 1);
        EXPECT_EQ(ParagraphLines[1], c.lines) << c.bytes;
        EXPECT_EQ(ParagraphStrokes[1], c.strokes) << c.bytes;
        EXPECT_EQ(ParagraphHardBreaks[1], c.hard) << c.bytes;
    }
    EXPECT_TRUE(shownMessages().empty());
}

// Test 12's bytes z, CR, LF and ~ fill positions 1 to 4. Position 5 still holds the "e" of test
// 11, but the scan stops at the marker.
TEST_F(TestTextTest, ShortTestLeavesTheOldTailOfALongOne) {
    ASSERT_TRUE(load(11, "abcdefgh\r\nijk\r\n&"));
    ASSERT_TRUE(load(12, "z\r\n~"));
    EXPECT_EQ(TestTextAt(1), 'z');
    EXPECT_EQ(TestTextAt(4), '~');
    EXPECT_EQ(TestTextAt(5), 'e'); // the old tail stays and is never read
    ScanParagraph();
    EXPECT_EQ(ParagraphLines[1], 1);
    EXPECT_EQ(ParagraphStrokes[1], 2);
    EXPECT_EQ(ParagraphHardBreaks[1], 1);
}

TEST_F(TestTextTest, WholeBufferIsConverted) {
    // A byte outside the loaded text changes after loading, so the conversion covers the whole
    // buffer and not only the file's bytes.
    TestText[TestText.size() - 1] = 0x9B;
    ASSERT_TRUE(load(10, "a\r\n&"));
    EXPECT_EQ(TestText[TestText.size() - 1], 138);
}

TEST_F(TestTextTest, SizeLimitIsTheFileAsStored) {
    // Just under the limit with LF line ends, over it once every LF has its CR.
    std::string lines;
    // Each line is 14 letters plus LF, 15 bytes, and lines are added while 15 more still fit under
    // TestTextSize - 4.
    while (lines.size() + 15 <= TestTextSize - 4)
        lines += std::string(14, 'a') + "\n";
    const std::string file = lines + "&";
    ASSERT_LE(file.size(), TestTextSize);
    // With a CR added, each line takes 16 bytes, which would pass the limit. The file is still
    // accepted because the limit is checked on the bytes as stored.
    ASSERT_GT(file.size() + lines.size() / 15, TestTextSize);
    ASSERT_TRUE(load(12, file));
    EXPECT_TRUE(shownMessages().empty());
    ScanParagraph();
    EXPECT_EQ(ParagraphLines[1], static_cast<int>(lines.size() / 15));
    EXPECT_EQ(TestTextAt(15), '\r');
    EXPECT_EQ(TestTextAt(16), '\n');
    // After n lines of 16 bytes, the "&" sits at position n*16+1.
    EXPECT_EQ(TestTextAt(lines.size() / 15 * 16 + 1), '&');
}

TEST_F(TestTextTest, RefusesBadFilesNamingFileAndLine) {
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
        {std::string(31001, 'a'), "delší než 31000 bajtů"},
        {"&", "nemá žádný řádek"},
    };
    for (const auto& c : cases) {
        clearShownMessages();
        // The buffer is reset per case, so TestTextAt(1) == 0 shows that the refused file left
        // nothing behind.
        ResetTestText();
        EXPECT_FALSE(load(13, c.bytes));
        ASSERT_EQ(shownMessages().size(), 1u);
        const QString text = shownMessages()[0].text;
        EXPECT_TRUE(text.contains("Test13")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_EQ(TestTextAt(1), 0) << "a refused file must not be loaded";
    }
}

TEST_F(TestTextTest, LineOfExactly64CharactersIsAccepted) {
    EXPECT_TRUE(load(14, std::string(64, 'a') + "\r\n&"));
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(TestTextTest, MissingFileIsReportedAsIoError) {
    // Test29 was never written, so this is the missing-file message.
    EXPECT_FALSE(LoadTestText(29));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("I/O error 2"));
    EXPECT_TRUE(shownMessages()[0].text.contains("Test29"));
}

TEST_F(TestTextTest, FileNameIsFoundRegardlessOfLetterCase) {
    dir.write("TEST15", "q\r\n&");
    // TEST15 is loaded for number 15 even though the case differs.
    ASSERT_TRUE(LoadTestText(15));
    EXPECT_EQ(TestTextAt(1), 'q');
}
