#include "core/menurules.h"

#include "core/edition.h"

#include <algorithm>

namespace {
constexpr char Mark = '\xD7'; // multiplication sign in cp1250
} // namespace

std::string testListLine(int testNumber, int count) {
    std::string marks = count == 0 ? std::string(" ") : std::string(std::min(count, 3), Mark);
    if (count > 3) marks += '+';
    return (testNumber < 10 ? "Test    " : "Test  ") + std::to_string(testNumber) + "  " + marks;
}

QString testRefusal(int testNumber, bool doubleClick, const StudentData& student) {
    const QString lessonMissing = QStringLiteral("Nebyla napsána předchozí lekce!");
    if (CourseEdition == 2) {
        // A line too short for the test, or no permission file at all, releases it.
        const std::size_t position = static_cast<std::size_t>(testNumber) - 1;
        const std::string& permission = student.permissionLine;
        if (position < permission.size() && permission[position] == '0') return lessonMissing;
        return {};
    }
    if (RequiredLesson[testNumber] > student.lessonLevel) return lessonMissing;
    if (testNumber == 9 && student.writeCount[8] == 0)
        return doubleClick ? QStringLiteral("Nebyla napsán předchozí test!")
                           : QStringLiteral("Nebyl napsán předchozí test!");
    return {};
}
