// Result records are stored with every character XOR-ed with a one-byte key.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint8_t ScrambleKey = 0x5A;
// The lesson progress file stores the lesson level + 1 XOR-ed with this key.
inline constexpr std::uint16_t LessonKey = 0x6B;

std::string scrambleTextKey(const std::string& text, std::uint8_t key);
inline std::string scrambleText(const std::string& text) {
    return scrambleTextKey(text, ScrambleKey);
}
