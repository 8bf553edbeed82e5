/*
 * Holds the test menu's rules that need no window, all read from shared globals. TestListLine
 * builds a list row from TestWriteCount. TestRefusal decides by course edition whether a test is
 * released. FindDictationRecording tries the bare file name first, then each drive through
 * FindDictationDrive. ResetMenuState puts the menu globals back to their starting values.
 */
#include "menu/menulogic.h"

#include "core/edition.h"
#include "platform/files.h"
#include "storage/student.h"
#include "text/testfile.h"

#include <QFileInfo>
#include <algorithm>

namespace {
constexpr char Mark = '\xD7'; // multiplication sign in cp1250
} // namespace

std::string TestListLine(int testNumber) {
    const int count = TestWriteCount[testNumber];
    // Zero results give a single blank and otherwise one mark per result up to three, so five
    // results give three marks followed by the plus sign added below.
    std::string marks = count == 0 ? std::string(" ") : std::string(std::min(count, 3), Mark);
    if (count > 3) marks += '+';
    return (testNumber < 10 ? "Test    " : "Test  ") + std::to_string(testNumber) + "  " + marks;
}

QString TestRefusal(int testNumber, bool doubleClick) {
    const QString lessonMissing = QStringLiteral("Nebyla napsána předchozí lekce!");
    if (CourseEdition == 2) {
        // A line too short for the test, or no permission file at all, releases it.
        const std::size_t position = static_cast<std::size_t>(testNumber) - 1;
        if (position < PermissionLine.size() && PermissionLine[position] == '0')
            return lessonMissing;
        return {};
    }
    // In the other edition the lesson level must reach the test's required lesson, and test 9 also
    // needs test 8 written at least once.
    if (RequiredLesson[testNumber] > LessonLevel) return lessonMissing;
    if (testNumber == 9 && TestWriteCount[8] == 0)
        return doubleClick ? QStringLiteral("Nebyla napsán předchozí test!")
                           : QStringLiteral("Nebyl napsán předchozí test!");
    return {};
}

char FindDictationDrive(const std::string& fileName) {
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        // Drive letters with no host folder are skipped without looking for the file.
        if (driveFolder(letter).isEmpty()) continue;
        if (fileExists(std::string(1, letter) + ":\\Diktaty\\" + fileName)) return letter;
    }
    return '-';
}

QString FindDictationRecording(int testNumber) {
    const std::string fileName = TestFileName(testNumber) + ".wav";
    std::string found = fileName;
    if (!fileExists(found)) {
        const char drive = FindDictationDrive(fileName);
        if (drive == '-') return {};
        // The folder as it was found: on this system the letter case of a folder matters.
        found = std::string(1, drive) + ":\\Diktaty\\" + fileName;
    }
    return QFileInfo(existingHostPath(found)).absoluteFilePath();
}

void ResetMenuState() {
    MenuSelection = 0;
    MenuFirstActivation = true;
    InfoPanelLive = false;
    NoticeTicks = 0;
}
