// The character table: keystroke weights of the Windows-1250 codes (entries 0-255) and
// the conversion of the Kamenicky DOS code page to Windows-1250 (entries 256-351, the
// entry for DOS code b is b + 130, for b from 126 to 221).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

extern const std::array<std::uint8_t, 352> CharTable;

// Nominal keystrokes of a character (a lower-case letter 1, a capital 2, Č 4 ...).
inline std::uint8_t strokeWeight(std::uint8_t code) {
    return CharTable[code];
}

// DOS bytes 222-255 have no entry; they become this placeholder (the bullet the table
// also uses for block graphics), so no stray byte turns into a letter to be typed.
inline constexpr std::uint8_t UnmappedDosByte = 149;

// Converts one DOS byte: bytes from `from` up through the table, the rest unchanged.
std::uint8_t convertDosByte(std::uint8_t b, std::uint8_t from = 128);

// Test texts and names: every byte of 128 or more is converted; "~" (126) stays,
// because it ends a test text.
void convertHighBytes(std::uint8_t* data, std::size_t size);
void convertHighBytes(std::string& text);
// The test information file converts from code 126 up, so "~" and 127 change too.
void convertInfoBytes(std::uint8_t* data, std::size_t size);

// Windows-1250 to Kamenicky for the characters the DOS code page can hold (used when
// course files are written); false for a character it cannot hold.
bool toDosByte(std::uint8_t cp1250, std::uint8_t& dos);
