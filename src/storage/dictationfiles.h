// Where the dictation recording of a test lies: the working directory or a drive's
// "\Diktaty" folder.
#pragma once

#include <QString>
#include <string>

// The first drive from C to Z whose "\Diktaty" folder holds the file, or '-' when none does.
char findDictationDrive(const std::string& fileName);
// Host path of the recording "Test" + N + ".wav": the working directory first, then the
// drives. Empty when there is none.
QString findDictationRecording(int testNumber);
