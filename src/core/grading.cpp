#include "core/grading.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const std::array<SpeedRow, 22> SpeedThresholds = {{
    {0, 0, 0, 0},         {111, 91, 71, 51},    {121, 101, 81, 61},   {131, 111, 91, 71},
    {141, 121, 101, 81},  {151, 131, 111, 91},  {161, 141, 121, 101}, {166, 146, 126, 106},
    {171, 151, 131, 111}, {176, 156, 136, 116}, {181, 161, 141, 121}, {186, 166, 146, 126},
    {191, 171, 151, 131}, {196, 176, 156, 136}, {201, 181, 161, 141}, {206, 186, 166, 146},
    {211, 191, 171, 151}, {216, 196, 176, 156}, {221, 201, 181, 161}, {226, 206, 186, 166},
    {231, 211, 191, 171}, {236, 216, 196, 176},
}};

std::uint8_t speedRowOfTest(const Course& course, std::int32_t testNumber) {
    const std::uint8_t test = static_cast<std::uint8_t>(testNumber);
    // Course 2 has no rows for tests below 10; a test without a row gets the empty row 0.
    if (test < course.firstTest || test > 30) return 0;
    if (test <= 9) return 1;
    if (test <= 11) return 2;
    return static_cast<std::uint8_t>(test - 9);
}

const SpeedRow& thresholdsOfTest(const Course& course, std::int32_t testNumber) {
    return SpeedThresholds[speedRowOfTest(course, testNumber)];
}

// The boundaries and factors are extended-precision constants: a double 0.2 lies just
// above 0.2L and a double 1.2 just below 1.2L, which decides the line a boundary takes.
double accuracyMarkOf(double errorPercent) {
    const long double e = errorPercent;
    long double a;
    if (e < 0.2L)
        a = 2.5L * e + 1;
    else if (e < 0.8L)
        a = (10.0L / 3) * e + 5.0L / 6;
    else if (e < 1.0L)
        a = 5 * e - 0.5L;
    else if (e < 1.2L)
        a = 2.5L * e + 2;
    else
        a = 5;
    return static_cast<double>(a);
}

double speedMarkOf(double netSpeed, const SpeedRow& row) {
    const long double s = netSpeed;
    const int minimum = row.minimum, fair = row.fair, good = row.good, fast = row.fast;
    long double b = 0;
    // Each step that applies overwrites the previous one; at S = fast step 5 wins.
    if (s <= minimum - 1) b = 5;
    if (minimum - 1 < s && s < fair) b = 5 + (minimum - 1 - s) * (1.0L / 14);
    if (fair <= s && s < good) b = 2.5L + (minimum + 40 - s) * 0.05L;
    if (good <= s && s <= fast) b = 1 + (minimum + 60 - s) * 0.075L;
    if (s >= fast) b = 1;
    return static_cast<double>(b);
}

double overallMarkOf(double accuracy, double speed) {
    // The worse mark weighs 0.66.
    if (speed >= accuracy) return 0.66 * speed + 0.34 * accuracy;
    return 0.66 * accuracy + 0.34 * speed;
}

Marks computeMarks(double errorPercent, double netSpeed, const Course& course,
                   std::int32_t testNumber) {
    Marks m;
    m.accuracy = accuracyMarkOf(errorPercent);
    m.speed = speedMarkOf(netSpeed, thresholdsOfTest(course, testNumber));
    m.accuracyText = formatFixed(m.accuracy, 2, 4);
    m.speedText = formatFixed(m.speed, 2, 4);
    m.overallText = formatFixed(overallMarkOf(m.accuracy, m.speed), 2, 3);
    return m;
}

namespace {
// The value with `decimals` decimals, rounded half away from zero on its 18 significant
// digits, as the classic float formatting does it.
std::string fixedText(double value, int decimals) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    // "d.ddddddddddddddddde+XX"; the character after the first digit is the locale's point.
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int integerDigits = std::atoi(std::strchr(buffer, 'e') + 1) + 1;

    // Keep the digits up to the last decimal and round on the first digit dropped.
    const int keep = integerDigits + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        int i = keep - 1;
        for (; up && i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (up) {
            if (i >= 0)
                ++digits[i];
            else
                digits.insert(0, 1, '1');
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }

    // digits now holds the value times 10^decimals; put the point in.
    const std::size_t first = digits.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    digits.erase(0, zero ? digits.size() : first);
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
    return (value < 0 && !zero ? "-" : "") + digits;
}
} // namespace

std::string formatFixed(double value, int decimals, int width) {
    std::string text;
    if (std::isnan(value))
        text = "NAN";
    else if (std::isinf(value))
        text = value < 0 ? "-INF" : "INF";
    else
        text = fixedText(value, decimals);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::int64_t roundHalfEven(double value) {
    // The default rounding mode is to nearest, ties to even.
    return std::llrint(value);
}
