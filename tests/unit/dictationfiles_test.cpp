#include "storage/dictationfiles.h"
#include "support/qtprint.h"
#include "support/workdir.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Drives C to F mapped to folders of a working directory, each with a Diktaty folder.
class RecordingSearchTest : public ::testing::Test {
  protected:
    RecordingSearchTest() {
        for (const char* letter : {"A", "B", "C", "D", "E", "F"}) {
            dir.mkdir(std::string(letter) + "/Diktaty");
            drives.emplace_back(new ScopedEnv((std::string("VORLEN_DRIVE_") + letter).c_str(),
                                              dir.path() + "/" + letter));
        }
    }
    void recording(const std::string& folder) const { dir.write(folder + "Test15.wav", "RIFF"); }
    WorkDir dir;
    std::vector<std::unique_ptr<ScopedEnv>> drives;
};

TEST_F(RecordingSearchTest, NoRecordingAnywhere) {
    recording("D/"); // not in its Diktaty folder
    EXPECT_EQ(FindDictationDrive("Test15.wav"), '-');
    EXPECT_TRUE(FindDictationRecording(15).isEmpty());
}

TEST_F(RecordingSearchTest, TheWorkingDirectoryComesFirst) {
    recording("");
    recording("D/Diktaty/");
    EXPECT_EQ(FindDictationRecording(15), dir.path() + "/Test15.wav");
}

TEST_F(RecordingSearchTest, TheFirstDriveFromCHoldingItIsUsed) {
    recording("E/Diktaty/");
    recording("F/Diktaty/");
    EXPECT_EQ(FindDictationDrive("Test15.wav"), 'E');
    EXPECT_EQ(FindDictationRecording(15), dir.path() + "/E/Diktaty/Test15.wav");
}

TEST_F(RecordingSearchTest, DrivesAAndBAreNeverSearched) {
    recording("A/Diktaty/");
    recording("B/Diktaty/");
    EXPECT_EQ(FindDictationDrive("Test15.wav"), '-');
    EXPECT_TRUE(FindDictationRecording(15).isEmpty());
}
} // namespace
