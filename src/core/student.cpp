#include "core/student.h"

#include "core/chartable.h"
#include "core/record.h"
#include "core/scramble.h"

#include <algorithm>
#include <cctype>

namespace {
// The characters that mark a lesson file as taken (bytes 0xA0 and 0xFF of Windows-1250),
// as UTF-8 file names carry them.
const std::string NoBreakSpace = "\u00A0";
const std::string DotAbove = "\u02D9";

// Reads the first integer of a text: blanks, an optional sign, digits kept to 32 bits, and
// then a blank or the end.
bool readFirstInteger(const std::string& text, long long& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digits = i;
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        v = (v * 10 + (text[i] - '0')) & 0xFFFFFFFFLL;
        ++i;
    }
    if (i == digits) return false;
    if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) return false;
    value = negative ? -v : v;
    return true;
}

// Counts the records of each test in the lines that follow the header.
std::array<std::uint8_t, 31> countStoredResults(LineReader& reader) {
    std::array<std::uint8_t, 31> counts{};
    RecordScanner scanner;
    scanner.onRecord = [&counts](int, const StoredResult& result) {
        // Saturates: a count that wrapped round to 0 would release the test again.
        if (result.test >= FirstTest && result.test <= LastTest && counts[result.test] < 255)
            ++counts[result.test];
    };
    for (int line = 2; !reader.atEnd(); ++line)
        scanner.addLine(reader.readLine(RecordLineMax), line);
    scanner.finish();
    return counts;
}
} // namespace

std::string LineReader::readLine(std::size_t keep) {
    const std::size_t end = data_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? data_.size() : end;
    std::size_t contentEnd = stop;
    if (contentEnd > pos_ && data_[contentEnd - 1] == '\r') --contentEnd;
    std::string line = data_.substr(pos_, std::min(keep, contentEnd - pos_));
    pos_ = end == std::string::npos ? data_.size() : end + 1;
    return line;
}

StudentLocation StudentLocation::fromParameters(const std::vector<std::string>& parameters) {
    StudentLocation location;
    location.dir = parameters.empty() ? std::string() : parameters[0];
    location.ext = ("." + (parameters.size() > 1 ? parameters[1] : std::string()))
                       .substr(0, 1 + StudentCodeMax);
    // A student directory on drive A: or B: is a diskette. The colon is required so that
    // a relative folder such as "alfa/" is not taken for a drive.
    const std::string& dir = location.dir;
    if (dir.size() >= 2 && dir[1] == ':' && std::string("ABab").find(dir[0]) != std::string::npos)
        location.ext = ".";
    return location;
}

std::string StudentLocation::studentFilePath() const {
    return dir + StudentFileStem + ext;
}
std::string StudentLocation::permissionFilePath() const {
    return dir + "rychlost" + ext;
}
std::string StudentLocation::lessonProgressFilePath() const {
    return dir + "file" + ext;
}
std::string StudentLocation::markedLessonFilePath() const {
    return disketteMode() ? "a:\\lekce1" + NoBreakSpace + "." : dir + "lekce1" + DotAbove + ext;
}
std::string StudentLocation::lessonFilePath() const {
    return disketteMode() ? "a:\\lekce1." : dir + "lekce1" + ext;
}

std::optional<Settings> parseSettings(const std::string& bytes) {
    if (bytes.size() < SettingsMinSize) return std::nullopt;
    Settings settings;
    settings.templateVisible = static_cast<std::uint8_t>(bytes[1024]) == 0;
    settings.soundOutput = static_cast<std::uint8_t>(bytes[1026]) == 1;
    return settings;
}

void parseStudentFile(std::string bytes, StudentData& student) {
    // Past the limit the line that was cut counts for nothing, as in the class results.
    if (bytes.size() > StudentFileReadMax) {
        const std::size_t lastEnd = bytes.rfind('\n', StudentFileReadMax - 1);
        bytes.resize(lastEnd == std::string::npos ? StudentFileReadMax : lastEnd + 1);
    }
    LineReader reader(std::move(bytes));
    student.header = reader.readLine(StudentHeaderMax);
    student.name = student.header.size() > 3 ? student.header.substr(3) : std::string();
    convertHighBytes(student.name);
    student.writeCount = countStoredResults(reader);
}

void parsePermissionFile(const std::string& bytes, StudentData& student) {
    LineReader lines(bytes);
    const std::string first = lines.readLine(PermissionLineMax);
    if (CourseEdition == 2) student.permissionLine = first;
    if (!first.empty() && first[0] == '0') student.timeLimitAllowed = false;
    if (!first.empty() && first[0] == '1') student.timeLimitAllowed = true;
}

std::optional<std::uint16_t> parseLessonLevel(const std::string& text) {
    long long value = 0;
    if (!readFirstInteger(text, value)) return std::nullopt;
    // The file holds the level + 1, scrambled.
    const auto stored = static_cast<std::uint16_t>(static_cast<std::uint16_t>(value) ^ LessonKey);
    return static_cast<std::uint16_t>(stored - 1);
}
