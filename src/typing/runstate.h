// The paragraph being written: 1 during a run; 0 tells the menu not to start one.
#pragma once

#include <cstdint>

inline std::uint8_t CurrentParagraph = 0;
