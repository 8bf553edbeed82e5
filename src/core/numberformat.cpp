#include "core/numberformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The value with `decimals` decimals, rounded half away from zero on its 18 significant
// digits, as the classic float formatting does it.
std::string FixedText(double value, int decimals) {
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

std::string FormatFixed(double value, int decimals, int width) {
    std::string text;
    if (std::isnan(value))
        text = "NAN";
    else if (std::isinf(value))
        text = value < 0 ? "-INF" : "INF";
    else
        text = FixedText(value, decimals);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::int64_t RoundHalfEven(double value) {
    // The default rounding mode is to nearest, ties to even.
    return std::llrint(value);
}
