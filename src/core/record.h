// The result record appended to the student file after a graded run: two lines of
// fixed-width digit fields, every character scrambled, CR LF line ends.
#pragma once

#include "core/evaluation.h"
#include "core/tailrepair.h"

#include <functional>
#include <optional>
#include <string>

struct ResultRecord {
    int day = 0, month = 0, year = 0;
    int test = 0, hour = 0, minute = 0;
    int errors = 0;
    double errorPercent = 0;
    double netSpeed = 0;
    std::string accuracyMarkText; // as ComputeMarks wrote it, such as "1.50"
    std::string speedMarkText;
};

// The record of an evaluated run: its stamp to the minute, its test, errors and marks.
ResultRecord recordOf(const Evaluation& e);

// A student file is read up to this size, by the program and by the class results alike, so
// both count the same records. A result takes 37 bytes, so this holds some 900 000 results,
// far more than any student writes; it only keeps a huge file from taking the memory.
inline constexpr std::size_t StudentFileReadMax = 32 * 1024 * 1024;
// The first line of a student file, the code and the name, is read cut to this length.
inline constexpr std::size_t StudentHeaderMax = 77;

// Lines are read cut to this length: one more than the longest record line, so that a cut
// line still tells a record line from a longer one.
inline constexpr std::size_t RecordLineMax = 28;

// The plain (unscrambled) lines: 8 and 27 characters.
std::string plainRecordLine1(const ResultRecord& r);
std::string plainRecordLine2(const ResultRecord& r);
// Both lines scrambled, each followed by CR LF: exactly what is appended to the file.
std::string encodeResultRecord(const ResultRecord& r);

// A record read back from its two stored lines (without line ends).
struct StoredResult {
    int day, month, year, test, hour, minute, errors;
    double errorPercent;
    int speed;
    std::string accuracyMarkText, speedMarkText;
};
// Nothing unless both lines have the record's shape and every value is one the program
// can write: a real calendar date, a time of day, a test number 1-30, marks 1.00-5.00.
std::optional<StoredResult> decodeResultRecord(const std::string& line1, const std::string& line2);

// How the end of a student file is mended before a record is appended. A piece after the
// last line end was left by an interrupted write: it is cut, unless it completes a record
// with the line before it (only the line end is missing), which then gets its line end.
// A file of the header alone, without a line end, gets one so that the record does not
// join the header.
TailRepair repairStudentFileTail(const std::string& content);

// Why a line after the header is not part of a record.
enum class SkippedLine {
    DateWithoutResult, // a date line not followed by its result line (an interrupted write)
    DateAtEnd,         // a date line as the last line of the file (an interrupted write)
    ResultWithoutDate, // a result line with no date line before it
    Unreadable         // neither
};

// Finds the records in the lines that follow the header by their shape: a date line and
// the result line after it that decode together. Whatever does not fit is skipped one
// line at a time, so a piece left by an interrupted write or a damaged line costs no
// other record, wherever it stands. The program and the class results read through it,
// so both count the same records.
class RecordScanner {
  public:
    std::function<void(int line, const StoredResult& result)> onRecord;
    std::function<void(int line, SkippedLine why)> onSkipped;

    // The next line without its line end, and its number in the file.
    void addLine(std::string line, int lineNumber);
    // After the last line.
    void finish();

  private:
    void skipPending(bool atEnd);
    std::optional<std::string> pending_;
    int pendingLine_ = 0;
};
