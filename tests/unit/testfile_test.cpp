/*
 * Checks loadTestParagraph, which reads the file Test<n> from the working directory and returns
 * its paragraph. The result is empty when a message box reported the file. A paragraph keeps each
 * line with its trailing CR, counts strokes, and marks hardLineEnds when it ends with "~" rather
 * than "&".
 */
#include "platform/messagebox.h"
#include "storage/testfile.h"
#include "support/workdir.h"

#include <gtest/gtest.h>

namespace {
class TestFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearShownMessages();
        clearMessageAnswers();
    }
    // Writes the test's file under the name Test<n>, then loads that number.
    std::optional<TestParagraph> load(int n, const std::string& bytes) {
        dir_.write("Test" + std::to_string(n), bytes);
        return loadTestParagraph(n);
    }
    WorkDir dir_;
};
} // namespace

TEST_F(TestFileTest, LoadsTheParagraphOfTheNumberedFile) {
    const auto p = load(10, "Ab\r\nc\r\n~");
    ASSERT_TRUE(p);
    // The LF ends a line and is dropped, while the CR stays as the line's last character.
    EXPECT_EQ(p->lines, (std::vector<std::string>{"Ab\r", "c\r"}));
    EXPECT_TRUE(p->hardLineEnds);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(TestFileTest, RefusedFileIsReportedNamingTestFileAndLine) {
    const struct {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"ok\r\n" + std::string(65, 'a') + "\r\n&", "Řádek 2 je delší než 64 znaků."},
        {std::string(31001, 'a'), "delší než 31000 bajtů"},
        {"Tom & Jerry\r\n&", "Řádek 1 obsahuje znak & uprostřed řádku"},
    };
    // Each case must give exactly one message that starts with the test's number, names the file
    // Test13, and contains the reason.
    for (const auto& c : cases) {
        clearShownMessages();
        EXPECT_FALSE(load(13, c.bytes));
        ASSERT_EQ(shownMessages().size(), 1u);
        const QString text = shownMessages()[0].text;
        EXPECT_TRUE(text.startsWith("Test 13 nelze psát.")) << text.toStdString();
        EXPECT_TRUE(text.contains("Test13")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
}

TEST_F(TestFileTest, LineOfExactly64CharactersIsAccepted) {
    // 64 characters is the longest line accepted; the case with 65 is refused above.
    EXPECT_TRUE(load(14, std::string(64, 'a') + "\r\n&"));
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(TestFileTest, MissingFileIsReportedAsIoError) {
    // No file Test29 was written, so the message starts with "I/O error 2" and names it.
    EXPECT_FALSE(loadTestParagraph(29));
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("I/O error 2"));
    EXPECT_TRUE(shownMessages()[0].text.contains("Test29"));
}

TEST_F(TestFileTest, FileNameIsFoundRegardlessOfLetterCase) {
    // TEST15 is found for number 15 even though the case differs.
    dir_.write("TEST15", "q\r\n&");
    const auto p = loadTestParagraph(15);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lines, std::vector<std::string>{"q\r"});
}

TEST_F(TestFileTest, ShortTestAfterALongOneHoldsOnlyItsOwnLines) {
    ASSERT_TRUE(load(11, "abcdefgh\r\nijk\r\n&"));
    const auto p = load(12, "z\r\n~");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->lines, std::vector<std::string>{"z\r"});
    // "z" plus its line end gives 2 strokes. The longer test loaded before leaves nothing in this
    // paragraph.
    EXPECT_EQ(p->strokes, 2);
    EXPECT_TRUE(p->hardLineEnds);
}
