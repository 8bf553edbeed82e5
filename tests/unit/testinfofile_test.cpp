/*
 * Checks loadTestInfo, which reads the file named TestInfoFileName into a TestInfo of at most
 * TestInfoSize bytes. The result can be asked for each test's marker position and title. A missing
 * file gives no result and one message.
 */
#include "platform/messagebox.h"
#include "storage/testinfofile.h"
#include "support/menufiles.h"
#include "support/workdir.h"

#include <gtest/gtest.h>

namespace {
class TestInfoFileTest : public ::testing::Test {
  protected:
    void SetUp() override { clearShownMessages(); }
    WorkDir dir_;
};
} // namespace

TEST_F(TestInfoFileTest, TheFileIsReadAndIndexed) {
    dir_.write(TestInfoFileName, infoFileForAllTests());
    const std::optional<TestInfo> info = loadTestInfo();
    ASSERT_TRUE(info.has_value());
    // Marker positions count from 1. The first test's marker opens the file.
    EXPECT_EQ(info->markerPosition(FirstTest), 1);
    EXPECT_EQ(info->title(LastTest).substr(0, 6), "   T " + std::to_string(LastTest / 10));
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(TestInfoFileTest, ALongerFileIsCutToTheBufferWithAMessage) {
    std::string file = infoEntry(FirstTest, "dlouhy", "");
    // The padding brings the file to TestInfoSize - 2 bytes. The next marker then ends it at
    // TestInfoSize + 1, which shows the marker is three bytes long and straddles the cut.
    file += std::string(TestInfoSize - 2 - file.size(), 'y');
    file += infoMarker(FirstTest + 1);
    ASSERT_EQ(file.size(), TestInfoSize + 1);
    dir_.write(TestInfoFileName, file);
    const std::optional<TestInfo> info = loadTestInfo();
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].caption, "Hlášení");
    EXPECT_TRUE(shownMessages()[0].text.contains(TestInfoFileName));
    // Only two of the marker's three bytes survive the cut, so that test has no marker and its
    // position is 0.
    EXPECT_EQ(info->markerPosition(FirstTest + 1), 0);
    EXPECT_EQ(info->text().size(), TestInfoSize);
}

TEST_F(TestInfoFileTest, AMissingFileIsReportedOnceAndGivesNothing) {
    // The missing file is reported once, and its message starts with "I/O error 2".
    EXPECT_FALSE(loadTestInfo().has_value());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(shownMessages()[0].text.contains(TestInfoFileName));
    EXPECT_TRUE(shownMessages()[0].text.startsWith("I/O error 2"));
}
