// Numbers as the program writes them into captions and result records.
#pragma once

#include <cstdint>
#include <string>

// A number with a fixed count of decimals, right-aligned in at least `width` characters,
// rounded half away from zero on its 18-significant-digit decimal expansion.
std::string FormatFixed(double value, int decimals, int width);
// Real to integer: nearest, an exact half to the even neighbour (92.5 -> 92).
std::int64_t RoundHalfEven(double value);
