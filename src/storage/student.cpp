/*
 * Loads the student's state into globals from the student directory: the settings file, lesson
 * progress (one course edition only), the student file's header and its stored results, and the
 * permission file. SetStudentLocation must run first, because every path is built from StudentDir
 * and StudentExt. LineReader hands out the buffered text line by line, and ResetStudentData clears
 * the globals again.
 */
#include "storage/student.h"

#include "evaluation/record.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "storage/scramble.h"
#include "core/chartable.h"

#include <cctype>
#include <cerrno>

namespace {
// Index 1026 is the highest byte readSettings reads, so the file needs at least 1027 bytes.
constexpr std::size_t SettingsMinSize = 1027;
// The characters that mark a lesson file as taken (bytes 0xA0 and 0xFF of Windows-1250),
// as UTF-8 file names carry them.
const std::string NoBreakSpace = "\u00A0";
const std::string DotAbove = "\u02D9";

void reportUnreadable(const std::string& file, int error) {
    reportIoError(error, QStringLiteral("Soubor %1 nelze přečíst.").arg(hostPath(file)));
}

void showMissingStudentFile() {
    showMessage(QStringLiteral("kk"), QStringLiteral("ll"), MsgIcon::Warning);
}

bool readSettings() {
    std::string bytes;
    int error = 0;
    if (!readFileBytes(SettingsFileName, bytes, error, 64 * 1024)) {
        reportUnreadable(SettingsFileName, error);
        return false;
    }
    if (bytes.size() < SettingsMinSize) {
        showMessage(QStringLiteral("Soubor nastavení %1 je poškozený: má %2 bajtů, "
                                   "potřebuje alespoň %3.")
                        .arg(hostPath(SettingsFileName))
                        .arg(bytes.size())
                        .arg(SettingsMinSize),
                    QStringLiteral("Hlášení"), MsgIcon::Stop);
        return false;
    }
    TemplateVisible = static_cast<std::uint8_t>(bytes[1024]) == 0;
    SoundOutput = static_cast<std::uint8_t>(bytes[1026]) == 1;
    return true;
}

// Reads the first integer of a text, as a Pascal text read of an integer does.
bool readFirstInteger(const std::string& text, long long& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // A leading sign is consumed even if no digits follow; the digit check below then rejects it.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t digits = i;
    long long v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Each step keeps the value in its low 32 bits, so a very long number wraps instead of
        // overflowing.
        v = (v * 10 + (text[i] - '0')) & 0xFFFFFFFFLL;
        ++i;
    }
    if (i == digits) return false;
    // The number must end at whitespace or the end of the text: "7 x" gives 7, while "12x" and "-"
    // give false.
    if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) return false;
    value = negative ? -v : v;
    return true;
}

bool readLessonLevel() {
    std::uint16_t stored = 1; // no progress file: level 0
    const std::string file = LessonProgressFilePath();
    if (fileExists(file)) {
        std::string text;
        int error = 0;
        if (!readFileBytes(file, text, error, 4096)) {
            reportUnreadable(file, error);
            return false;
        }
        long long value = 0;
        if (!readFirstInteger(text, value)) {
            showMessage(QStringLiteral("Soubor %1 nezačíná číslem lekce.").arg(hostPath(file)),
                        QStringLiteral("Hlášení"), MsgIcon::Stop);
            return false;
        }
        // Only the low 16 bits of the number take part in the XOR. The level is one less than the
        // result, so a missing file (stored 1) gives level 0.
        stored = static_cast<std::uint16_t>(static_cast<std::uint16_t>(value) ^ LessonKey);
    }
    LessonLevel = static_cast<std::uint16_t>(stored - 1);
    return true;
}

} // namespace

std::string LineReader::readLine(std::size_t keep) {
    const std::size_t end = data_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? data_.size() : end;
    std::size_t contentEnd = stop;
    // One '\r' before the '\n' is dropped, so CRLF and LF lines read the same.
    if (contentEnd > pos_ && data_[contentEnd - 1] == '\r') --contentEnd;
    // keep limits only what is returned: "abcdef\r\n" with keep 3 yields "abc", yet the position
    // moves past the '\n'. A last line without '\n' leaves the position at the end.
    std::string line = data_.substr(pos_, std::min(keep, contentEnd - pos_));
    pos_ = end == std::string::npos ? data_.size() : end + 1;
    return line;
}

std::string StudentFilePath() {
    return StudentDir + StudentFileStem + StudentExt;
}
std::string PermissionFilePath() {
    return StudentDir + "rychlost" + StudentExt;
}
std::string LessonProgressFilePath() {
    return StudentDir + "file" + StudentExt;
}

void SetStudentLocation(const std::vector<std::string>& parameters) {
    StudentDir = parameters.empty() ? std::string() : parameters[0];
    // The extension is a dot plus at most three characters: "txt" gives ".txt", "text" gives
    // ".tex", and no parameter gives ".".
    StudentExt = ("." + (parameters.size() > 1 ? parameters[1] : std::string())).substr(0, 4);
    // A student directory on drive A: or B: is a diskette. The colon is required so that
    // a relative folder such as "alfa/" is not taken for a drive.
    if (StudentDir.size() >= 2 && StudentDir[1] == ':' &&
        std::string("ABab").find(StudentDir[0]) != std::string::npos)
        StudentExt = ".";
}

void CountStoredResults(LineReader& reader) {
    TestWriteCount.fill(0);
    RecordScanner scanner;
    scanner.onRecord = [](int, const StoredResult& result) {
        // Saturates: a count that wrapped round to 0 would release the test again.
        if (result.test >= FirstTest && result.test <= LastTest &&
            TestWriteCount[result.test] < 255)
            ++TestWriteCount[result.test];
    };
    for (int line = 2; !reader.atEnd(); ++line)
        scanner.addLine(reader.readLine(RecordLineMax), line);
    scanner.finish();
}

LoadResult LoadStudentData() {
    if (!readSettings()) return LoadResult::ReadError;
    if (CourseEdition == 1 && !readLessonLevel()) return LoadResult::ReadError;

    const std::string studentFile = StudentFilePath();
    if (!fileExists(studentFile)) {
        showMissingStudentFile();
        return LoadResult::StudentFileMissing;
    }
    std::string content;
    int error = 0;
    if (!readFileBytes(studentFile, content, error, StudentFileReadMax)) {
        reportUnreadable(studentFile, error);
        return LoadResult::ReadError;
    }
    // Past the limit the line that was cut counts for nothing, as in the class results.
    if (content.size() > StudentFileReadMax) {
        // Keeps everything through the last '\n' inside the limit; with a limit of 10 and
        // "abc\ndefghijkl", 4 bytes "abc\n" remain. Without a newline in range, exactly the limit
        // is kept.
        const std::size_t lastEnd = content.rfind('\n', StudentFileReadMax - 1);
        content.resize(lastEnd == std::string::npos ? StudentFileReadMax : lastEnd + 1);
    }
    LineReader reader(std::move(content));
    StudentHeader = reader.readLine(StudentHeaderMax);
    // The name is the header from its fourth character on; a header of three characters or fewer
    // gives an empty name.
    StudentName = StudentHeader.size() > 3 ? StudentHeader.substr(3) : std::string();
    ConvertHighBytes(StudentName);
    CountStoredResults(reader);

    const std::string permissionFile = PermissionFilePath();
    if (fileExists(permissionFile)) {
        std::string text;
        if (!readFileBytes(permissionFile, text, error, 64 * 1024)) {
            reportUnreadable(permissionFile, error);
            return LoadResult::ReadError;
        }
        LineReader lines(std::move(text));
        const std::string first = lines.readLine(PermissionLineMax);
        // A first line starting with any other character leaves TimeLimitAllowed as it was.
        if (CourseEdition == 2) PermissionLine = first;
        if (!first.empty() && first[0] == '0') TimeLimitAllowed = false;
        if (!first.empty() && first[0] == '1') TimeLimitAllowed = true;
    } else {
        showMissingStudentFile();
        TimeLimitAllowed = false;
    }
    return LoadResult::Loaded;
}

// Renames the lesson file from its marked name back to its plain name, on the diskette or in the
// student directory.
void RestoreLessonFile() {
    if (DisketteMode())
        renameFile("a:\\lekce1" + NoBreakSpace + ".", "a:\\lekce1.");
    else
        renameFile(StudentDir + "lekce1" + DotAbove + StudentExt,
                   StudentDir + "lekce1" + StudentExt);
}

// Brings every global set by the loaders back to its empty or zero state.
void ResetStudentData() {
    StudentDir.clear();
    StudentExt.clear();
    StudentHeader.clear();
    StudentName.clear();
    TemplateVisible = false;
    SoundOutput = false;
    TimeLimitAllowed = false;
    PermissionLine.clear();
    LessonLevel = 0;
    TestWriteCount.fill(0);
}
