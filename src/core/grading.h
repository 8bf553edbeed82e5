// Grading: marks on the school scale 1 (best) to 5 (worst) for accuracy and speed, and
// the overall mark, from the error percentage and the net keystrokes per minute.
#pragma once

#include "core/courses.h"

#include <array>
#include <cstdint>
#include <string>

struct SpeedRow {
    std::uint8_t fast, good, fair, minimum;
};

// Rows 1-21 (entry 0 unused).
extern const std::array<SpeedRow, 22> SpeedThresholds;
// Row of SpeedThresholds for a test of the course; only the low 8 bits of the number are
// used. Tests 1-30 have rows, except those below the course's first test.
std::uint8_t speedRowOfTest(const Course& course, std::int32_t testNumber);
const SpeedRow& thresholdsOfTest(const Course& course, std::int32_t testNumber);

// The three rules, computed in extended precision as the marks require.
double accuracyMarkOf(double errorPercent);
double speedMarkOf(double netSpeed, const SpeedRow& row);
double overallMarkOf(double accuracy, double speed);

// The marks of one result and their texts as shown and stored ("1.50", overall "2.3").
struct Marks {
    double accuracy = 0;
    double speed = 0;
    std::string accuracyText;
    std::string speedText;
    std::string overallText;
};
Marks computeMarks(double errorPercent, double netSpeed, const Course& course,
                   std::int32_t testNumber);

// A number with a fixed count of decimals, right-aligned in at least `width` characters,
// rounded half away from zero on its 18-significant-digit decimal expansion.
std::string formatFixed(double value, int decimals, int width);
// Real to integer: nearest, an exact half to the even neighbour (92.5 -> 92).
std::int64_t roundHalfEven(double value);
