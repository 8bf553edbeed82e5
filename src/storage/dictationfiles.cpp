#include "storage/dictationfiles.h"

#include "platform/files.h"
#include "storage/testfile.h"

#include <QFileInfo>

char findDictationDrive(const std::string& fileName) {
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        if (driveFolder(letter).isEmpty()) continue;
        if (fileExists(std::string(1, letter) + ":\\Diktaty\\" + fileName)) return letter;
    }
    return '-';
}

QString findDictationRecording(int testNumber) {
    const std::string fileName = testFileName(testNumber) + ".wav";
    std::string found = fileName;
    if (!fileExists(found)) {
        const char drive = findDictationDrive(fileName);
        if (drive == '-') return {};
        // The folder as it was found: on this system the letter case of a folder matters.
        found = std::string(1, drive) + ":\\Diktaty\\" + fileName;
    }
    return QFileInfo(existingHostPath(found)).absoluteFilePath();
}
