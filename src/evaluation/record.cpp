/*
 * Turns a result into the two fixed-width digit lines kept in a student file, and reads such a
 * pair back. Writing pads or cuts each number to its field width and scrambles each line. Reading
 * unscrambles, checks both lengths and the character shape of every field, and only then parses,
 * so a returned record never holds a half-parsed field.
 */
#include "evaluation/record.h"

#include "evaluation/grading.h"
#include "storage/scramble.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
// Decimal text zero-filled at the left to the field width, then cut to it.
std::string field(long long value, std::size_t width) {
    // A value longer than the width is cut on the right: 12345 in width 3 becomes "123", while 5
    // in width 2 becomes "05".
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text.substr(0, width);
}

std::string percentField(double percent) {
    // Seven characters with three decimals; padding spaces become zeros, so 0.2 is stored as
    // 000.200.
    std::string text = FormatFixed(percent, 3, 7).substr(0, 7);
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A field of digits with at most one point, such as 000.200 or 1.50.
bool decimalShape(const std::string& text) {
    return std::count(text.begin(), text.end(), '.') <= 1 &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0 || c == '.'; });
}

int number(const std::string& line, std::size_t pos, std::size_t width) {
    return std::stoi(line.substr(pos, width));
}
} // namespace

std::string PlainRecordLine1(const ResultRecord& r) {
    return field(r.day, 2) + field(r.month, 2) + field(r.year, 4);
}

std::string PlainRecordLine2(const ResultRecord& r) {
    // Widths 2+2+2+3+7+3+4+4 add up to the 27 characters DecodeResultRecord demands; the speed is
    // rounded half to even before it is written.
    return field(r.test, 2) + field(r.hour, 2) + field(r.minute, 2) + field(r.errors, 3) +
           percentField(r.errorPercent) + field(RoundHalfEven(r.netSpeed), 3) +
           r.accuracyMarkText.substr(0, 4) + r.speedMarkText.substr(0, 4);
}

std::string EncodeResultRecord(const ResultRecord& r) {
    // The XOR works character by character, so a whole line scrambles as its fields do.
    return ScrambleText(PlainRecordLine1(r)) + "\r\n" + ScrambleText(PlainRecordLine2(r)) + "\r\n";
}

std::optional<StoredResult> DecodeResultRecord(const std::string& line1, const std::string& line2) {
    // Scrambling again undoes the scramble, as it is the same character-wise XOR.
    const std::string a = ScrambleText(line1);
    const std::string b = ScrambleText(line2);
    // The offsets below rely on these exact lengths: digits at 0–8, the percent at 9–15, the speed
    // at 16–18 and the two four-character marks at 19–26.
    if (a.size() != 8 || b.size() != 27) return std::nullopt;
    const std::string percent = b.substr(9, 7);
    const std::string accuracy = b.substr(19, 4);
    const std::string speed = b.substr(23, 4);
    // Every number field is checked here, so the stoi calls in number never see a non-digit.
    if (!allDigits(a) || !allDigits(b.substr(0, 9)) || !allDigits(b.substr(16, 3)) ||
        !decimalShape(percent) || !decimalShape(accuracy) || !decimalShape(speed))
        return std::nullopt;

    StoredResult s{};
    s.day = number(a, 0, 2);
    s.month = number(a, 2, 2);
    s.year = number(a, 4, 4);
    s.test = number(b, 0, 2);
    s.hour = number(b, 2, 2);
    s.minute = number(b, 4, 2);
    s.errors = number(b, 6, 3);
    std::from_chars(percent.data(), percent.data() + percent.size(), s.errorPercent);
    s.speed = number(b, 16, 3);
    s.accuracyMarkText = accuracy;
    s.speedMarkText = speed;
    return s;
}
