/*
 * Tests the search for dictation recordings across the working directory and drive letters. The
 * fixture maps each letter from A to F to a subfolder through a VORLEN_DRIVE_ variable, and each
 * subfolder has a Diktaty folder. recording places Test15.wav under a given prefix. The tests
 * expect findDictationDrive to return '-' when no drive holds the file, and findDictationRecording
 * to return an empty string in that case. When the file is found, findDictationRecording returns
 * the full path.
 */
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
            dir_.mkdir(std::string(letter) + "/Diktaty");
            // The ScopedEnv objects are held in the fixture, so the mappings last for the whole
            // test.
            drives_.emplace_back(new ScopedEnv((std::string("VORLEN_DRIVE_") + letter).c_str(),
                                               dir_.path() + "/" + letter));
        }
    }
    // An empty prefix puts the file directly in the working directory, and "D/" puts it on drive D
    // but outside its Diktaty folder.
    void recording(const std::string& folder) const { dir_.write(folder + "Test15.wav", "RIFF"); }
    WorkDir dir_;
    std::vector<std::unique_ptr<ScopedEnv>> drives_;
};

TEST_F(RecordingSearchTest, NoRecordingAnywhere) {
    recording("D/"); // not in its Diktaty folder
    EXPECT_EQ(findDictationDrive("Test15.wav"), '-');
    EXPECT_TRUE(findDictationRecording(15).isEmpty());
}

TEST_F(RecordingSearchTest, TheWorkingDirectoryComesFirst) {
    recording("");
    recording("D/Diktaty/");
    // The working directory copy is expected to win even though drive D also holds one.
    EXPECT_EQ(findDictationRecording(15), dir_.path() + "/Test15.wav");
}

TEST_F(RecordingSearchTest, TheFirstDriveFromCHoldingItIsUsed) {
    recording("E/Diktaty/");
    recording("F/Diktaty/");
    EXPECT_EQ(findDictationDrive("Test15.wav"), 'E');
    EXPECT_EQ(findDictationRecording(15), dir_.path() + "/E/Diktaty/Test15.wav");
}

TEST_F(RecordingSearchTest, DrivesAAndBAreNeverSearched) {
    recording("A/Diktaty/");
    recording("B/Diktaty/");
    EXPECT_EQ(findDictationDrive("Test15.wav"), '-');
    EXPECT_TRUE(findDictationRecording(15).isEmpty());
}
} // namespace
