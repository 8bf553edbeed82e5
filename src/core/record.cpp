/*
 * Writes and reads the two-line result records of a student file. encodeResultRecord builds a
 * plain date line and a result line from fixed-width fields and scrambles both. decodeResultRecord
 * unscrambles a pair, checks its shape and its value ranges, and returns the values. RecordScanner
 * holds one pending line until the next line decides whether the two form a record, and reports
 * each skipped line with a reason. repairStudentFileTail uses the same decoder to decide whether a
 * trailing piece completes a record.
 */
#include "core/record.h"

#include "core/grading.h"
#include "core/scramble.h"

#include <QDate>
#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
// Decimal text zero-filled at the left to the field width, then cut to it.
std::string field(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    // A value wider than the field keeps its leading digits: 1234 in width 3 gives "123".
    return text.substr(0, width);
}

std::string percentField(double percent) {
    // For example, 0.2 becomes "  0.200" and then "000.200". A longer text keeps only its first 7
    // characters.
    std::string text = formatFixed(percent, 3, 7).substr(0, 7);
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
    // Callers check these fields for digits first, so std::stoi always finds a number.
    return std::stoi(line.substr(pos, width));
}

// Marks are written with two decimals between 1.00 and 5.00.
bool isMarkText(const std::string& text) {
    double value = 0;
    // from_chars must consume the whole text, so "1.5x" or an empty field fails.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 5;
}

bool isDateLine(const std::string& line) {
    const std::string plain = scrambleText(line);
    return plain.size() == 8 && allDigits(plain);
}

// The shape of a result line, checked with a date that always decodes.
bool isResultLine(const std::string& line) {
    return decodeResultRecord(scrambleText("01012000"), line).has_value();
}
} // namespace

std::string plainRecordLine1(const ResultRecord& r) {
    return field(r.day, 2) + field(r.month, 2) + field(r.year, 4);
}

std::string plainRecordLine2(const ResultRecord& r) {
    // The fields are test 2, hour 2, minute 2, errors 3, percent 7, speed 3 and two marks of 4
    // each, 27 characters in all, which are the offsets decodeResultRecord reads. A net speed of
    // 92.5 is written as "092".
    return field(r.test, 2) + field(r.hour, 2) + field(r.minute, 2) + field(r.errors, 3) +
           percentField(r.errorPercent) + field(roundHalfEven(r.netSpeed), 3) +
           r.accuracyMarkText.substr(0, 4) + r.speedMarkText.substr(0, 4);
}

std::string encodeResultRecord(const ResultRecord& r) {
    // The XOR works character by character, so a whole line scrambles as its fields do.
    return scrambleText(plainRecordLine1(r)) + "\r\n" + scrambleText(plainRecordLine2(r)) + "\r\n";
}

std::optional<StoredResult> decodeResultRecord(const std::string& line1, const std::string& line2) {
    const std::string a = scrambleText(line1);
    const std::string b = scrambleText(line2);
    // Lengths are checked before any substr, so the fixed offsets stay inside both lines.
    if (a.size() != 8 || b.size() != 27) return std::nullopt;
    const std::string percent = b.substr(9, 7);
    const std::string accuracy = b.substr(19, 4);
    const std::string speed = b.substr(23, 4);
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
    // The field holds digits and at most one point, so "000.200" reads as 0.2.
    std::from_chars(percent.data(), percent.data() + percent.size(), s.errorPercent);
    s.speed = number(b, 16, 3);
    s.accuracyMarkText = accuracy;
    s.speedMarkText = speed;
    // QDate::isValid rejects dates such as 31 February, and a mark such as "0.99" fails the 1-5
    // range.
    if (!QDate::isValid(s.year, s.month, s.day) || s.hour > 23 || s.minute > 59 || s.test < 1 ||
        s.test > 30 || !isMarkText(accuracy) || !isMarkText(speed))
        return std::nullopt;
    return s;
}

TailRepair repairStudentFileTail(const std::string& content) {
    const std::size_t lastEnd = content.rfind('\n');
    // For empty content, size() - 1 wraps to npos, which equals rfind's npos. The emptiness check
    // keeps an empty file from counting as already ended.
    if (lastEnd == content.size() - 1 && !content.empty()) return {content.size(), ""};
    // A trailing CR lacks only its LF, so just "\n" is added; otherwise a full CR LF is added.
    const std::string lineEnd = !content.empty() && content.back() == '\r' ? "\n" : "\r\n";
    // With no line end at all, the whole content is the header, and it gets its line end.
    if (lastEnd == std::string::npos) return {content.size(), lineEnd};

    // The last whole line, unless it is the header.
    const std::size_t before = lastEnd == 0 ? std::string::npos : content.rfind('\n', lastEnd - 1);
    if (before != std::string::npos) {
        const auto withoutCr = [](std::string line) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        };
        const std::string previous = withoutCr(content.substr(before + 1, lastEnd - before - 1));
        const std::string piece = withoutCr(content.substr(lastEnd + 1));
        // An example is a 27-character result line whose CR LF was never written: the content
        // stays whole and only the line end is added.
        if (decodeResultRecord(previous, piece)) return {content.size(), lineEnd};
    }
    // The content is kept through the last line end, and the piece after it is dropped.
    return {lastEnd + 1, ""};
}

void RecordScanner::addLine(std::string line, int lineNumber) {
    if (pending_) {
        // On success both lines are used. Otherwise only the held line is skipped and the new line
        // is held in its place, so a lone fragment shifts the pairing by one line only.
        if (const auto result = decodeResultRecord(*pending_, line)) {
            if (onRecord) onRecord(pendingLine_, *result);
            pending_.reset();
            return;
        }
        skipPending(false);
    }
    pending_ = std::move(line);
    pendingLine_ = lineNumber;
}

void RecordScanner::finish() {
    // A line still held at the end never got a partner, so it is reported with atEnd set.
    if (pending_) skipPending(true);
}

void RecordScanner::skipPending(bool atEnd) {
    SkippedLine why = SkippedLine::Unreadable;
    // The reason only labels the skip; the line is dropped whichever kind it is.
    if (isDateLine(*pending_))
        why = atEnd ? SkippedLine::DateAtEnd : SkippedLine::DateWithoutResult;
    else if (isResultLine(*pending_))
        why = SkippedLine::ResultWithoutDate;
    if (onSkipped) onSkipped(pendingLine_, why);
    pending_.reset();
}

ResultRecord recordOf(const Evaluation& e) {
    ResultRecord r;
    // Seconds are dropped, because the record stores the time to the minute.
    const QDate date = e.stamp.date();
    const QTime time = e.stamp.time();
    r.day = date.day();
    r.month = date.month();
    r.year = date.year();
    r.test = e.test;
    r.hour = time.hour();
    r.minute = time.minute();
    r.errors = e.errors;
    r.errorPercent = e.errorPercent;
    r.netSpeed = e.netSpeed;
    r.accuracyMarkText = e.marks.accuracyText;
    r.speedMarkText = e.marks.speedText;
    return r;
}
