// Result records and the class results read from a student file. The input:
//   byte 0        the course of the student file (bit 0: course 1, else course 2);
//   bytes 1-16    the fields of a record that is encoded and must decode to the same;
//   the rest      the student file: a header line, then records of two lines each.
#include "support.h"

#include "core/chartable.h"
#include "core/classresults.h"
#include "core/grading.h"
#include "core/record.h"
#include "core/scramble.h"

#include <QDate>

#include <algorithm>

namespace {
QString fileNameOf(int course) {
    return course == 2 ? QStringLiteral("trida/tfil2.01") : QStringLiteral("trida/tfil.01");
}

// The class results of one student file, through the reader the results tool uses.
ClassStudent readResults(const std::string& bytes, int course, Problems& problems) {
    return readStudentResults(fileNameOf(course), course, bytes, problems);
}

// Lines as the student files have them: LF ends a line, a CR before it is dropped.
std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

ResultRecord recordOf(const StoredResult& s) {
    ResultRecord r;
    r.day = s.day;
    r.month = s.month;
    r.year = s.year;
    r.test = s.test;
    r.hour = s.hour;
    r.minute = s.minute;
    r.errors = s.errors;
    r.errorPercent = s.errorPercent;
    r.netSpeed = s.speed;
    r.accuracyMarkText = s.accuracyMarkText;
    r.speedMarkText = s.speedMarkText;
    return r;
}

// A decoded record writes back to the lines it came from; the percentage may be stored in
// more than one shape ("0.2" or "000.200"), so its field is left out.
void checkWritesBack(const std::string& line1, const std::string& line2, const StoredResult& s) {
    FUZZ_CHECK(s.day >= 0 && s.month >= 0 && s.year >= 0 && s.test >= 0 && s.hour >= 0 &&
               s.minute >= 0 && s.errors >= 0 && s.speed >= 0 && s.errorPercent >= 0);
    const ResultRecord r = recordOf(s);
    FUZZ_CHECK(plainRecordLine1(r) == scrambleText(line1));
    const std::string plain = scrambleText(line2);
    const std::string written = plainRecordLine2(r);
    FUZZ_CHECK(written.size() == plain.size());
    FUZZ_CHECK(written.compare(0, 9, plain, 0, 9) == 0 && written.compare(16, 11, plain, 16) == 0);
}

// Fields in the ranges their widths hold are stored; they are read back unchanged exactly
// when they are values the program can write (a real date, a time of day, a test 1-30).
void checkRoundTrip(FuzzInput& input) {
    ResultRecord r;
    r.day = input.byte() % 100;
    r.month = input.byte() % 100;
    r.year = input.number16() % 10000;
    r.test = input.byte() % 100;
    r.hour = input.byte() % 100;
    r.minute = input.byte() % 100;
    r.errors = input.number16() % 1000;
    const std::uint32_t thousandths =
        (input.number16() | std::uint32_t{input.byte()} << 16) % 1000000;
    r.errorPercent = thousandths / 1000.0;
    r.netSpeed = input.number16() % 9995 / 10.0; // rounds to at most 999
    r.accuracyMarkText = formatFixed(1 + input.byte() % 9 * 0.5, 2, 4);
    r.speedMarkText = formatFixed(1 + input.byte() % 9 * 0.5, 2, 4);

    const std::string stored = encodeResultRecord(r);
    const std::vector<std::string> lines = splitLines(stored);
    FUZZ_CHECK(lines.size() == 2 && stored.size() == 8 + 27 + 4);
    const std::optional<StoredResult> s = decodeResultRecord(lines[0], lines[1]);
    const bool possible = QDate::isValid(r.year, r.month, r.day) && r.hour < 24 && r.minute < 60 &&
                          r.test >= 1 && r.test <= 30;
    FUZZ_CHECK(s.has_value() == possible);
    if (!s) return;
    FUZZ_CHECK(s->day == r.day && s->month == r.month && s->year == r.year);
    FUZZ_CHECK(s->test == r.test && s->hour == r.hour && s->minute == r.minute);
    FUZZ_CHECK(s->errors == r.errors && s->errorPercent == r.errorPercent);
    FUZZ_CHECK(s->speed == roundHalfEven(r.netSpeed));
    FUZZ_CHECK(s->accuracyMarkText == r.accuracyMarkText && s->speedMarkText == r.speedMarkText);
}

void checkClassResults(const std::string& bytes, int course) {
    Problems problems;
    const ClassStudent student = readResults(bytes, course, problems);
    FUZZ_CHECK(student.course == course && student.code == QStringLiteral("01"));
    for (const Problem& problem : problems)
        FUZZ_CHECK(problem.file == fileNameOf(course));
    if (bytes.empty()) {
        FUZZ_CHECK(problems.size() == 1 && problems[0].line == 0 && student.results.empty());
        return;
    }

    const std::vector<std::string> lines = splitLines(bytes);
    std::string name = lines[0].substr(0, 77);
    name = name.size() > 3 ? name.substr(3) : std::string();
    convertHighBytes(name);
    FUZZ_CHECK(student.name == name);

    // Every line after the header belongs to exactly one result or problem: a result takes
    // its two lines, a problem the line it names, a record of another course's test both.
    const int first = course == 2 ? 10 : 1, last = course == 2 ? 30 : 20;
    std::vector<int> uses(lines.size() + 1, 0); // by line number, the header is line 1
    std::array<int, 31> counts{};
    int previous = 1;
    for (const ClassResult& result : student.results) {
        const int line = result.line;
        FUZZ_CHECK(line > previous && line + 1 <= static_cast<int>(lines.size()));
        previous = line;
        const StoredResult& s = result.stored;
        const std::optional<StoredResult> again = decodeResultRecord(lines[line - 1], lines[line]);
        FUZZ_CHECK(again && again->errorPercent == s.errorPercent);
        checkWritesBack(lines[line - 1], lines[line], s);
        FUZZ_CHECK(s.test >= first && s.test <= last);
        ++counts[s.test];
        FUZZ_CHECK(result.overallText == formatFixed(result.overallMark, 2, 0));
        ++uses[line];
        ++uses[line + 1];
    }
    FUZZ_CHECK(counts == student.countByTest);
    // Past ReportedProblemsMax the problems are only counted, in one last report of line 0.
    const bool allReported = problems.size() <= static_cast<std::size_t>(ReportedProblemsMax);
    if (!allReported) {
        FUZZ_CHECK(problems.size() == ReportedProblemsMax + 1u && problems.back().line == 0);
        problems.pop_back();
    }
    for (const Problem& problem : problems) {
        const int line = problem.line;
        FUZZ_CHECK(line >= 2 && line <= static_cast<int>(lines.size()));
        ++uses[line];
        if (line < static_cast<int>(lines.size()) &&
            decodeResultRecord(lines[line - 1], lines[line]))
            ++uses[line + 1];
    }
    for (std::size_t line = 2; line < uses.size(); ++line)
        FUZZ_CHECK(allReported ? uses[line] == 1 : uses[line] <= 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int course = input.byte() & 1 ? 1 : 2;
    checkRoundTrip(input);
    const std::string bytes = input.rest();

    const std::vector<std::string> lines = splitLines(bytes);
    if (lines.size() >= 2) {
        if (const std::optional<StoredResult> s = decodeResultRecord(lines[0], lines[1]))
            checkWritesBack(lines[0], lines[1], *s);
    }
    checkClassResults(bytes, course);
    return 0;
}
