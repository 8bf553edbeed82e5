// The result record appended to the student file after a graded run: two lines of
// fixed-width digit fields, every character scrambled, CR LF line ends.
#pragma once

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

// The plain (unscrambled) lines: 8 and 27 characters.
std::string PlainRecordLine1(const ResultRecord& r);
std::string PlainRecordLine2(const ResultRecord& r);
// Both lines scrambled, each followed by CR LF: exactly what is appended to the file.
std::string EncodeResultRecord(const ResultRecord& r);

// A record read back from its two stored lines (without line ends).
struct StoredResult {
    int day, month, year, test, hour, minute, errors;
    double errorPercent;
    int speed;
    std::string accuracyMarkText, speedMarkText;
};
std::optional<StoredResult> DecodeResultRecord(const std::string& line1, const std::string& line2);
