// Grading: marks on the school scale 1 (best) to 5 (worst) for accuracy and speed, and
// the overall mark, from the error percentage and the net keystrokes per minute.
#pragma once

#include "core/numberformat.h"

#include <array>
#include <cstdint>
#include <string>

struct SpeedRow {
    std::uint8_t fast, good, fair, minimum;
};

// Rows 1-21 (entry 0 unused).
extern const std::array<SpeedRow, 22> SpeedThresholds;
// Row of SpeedThresholds for a test; only the low 8 bits of the number are used.
std::uint8_t SpeedRowOfTest(std::int32_t testNumber);
const SpeedRow& ThresholdsOfTest(std::int32_t testNumber);

inline double AccuracyMark = 0;
inline double SpeedMark = 0;
inline std::string AccuracyMarkText;
inline std::string SpeedMarkText;
inline std::string OverallMarkText;

// The three rules, computed in extended precision as the marks require.
double AccuracyMarkOf(double errorPercent);
double SpeedMarkOf(double netSpeed, const SpeedRow& row);
double OverallMarkOf(double accuracy, double speed);

// Sets the five outputs above for a test.
void ComputeMarks(int testNumber, double errorPercent, double netSpeed);

void ResetGrading();
