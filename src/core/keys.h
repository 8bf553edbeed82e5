// What the typing run judges: a key-down code (the Windows virtual-key code, as the course
// texts and rules name the keys) with a shift state, and the characters a key delivers.
#pragma once

namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35,
                     Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     Apps = 93, NumLock = 144, Scroll = 145, OemPlus = 187, Oem2 = 191, Oem3 = 192;
} // namespace vk

// Shift state bits.
inline constexpr unsigned ssShift = 1, ssAlt = 2, ssCtrl = 4;
inline bool AltOnly(unsigned shift) {
    return shift == ssAlt;
}
inline bool ShiftOnly(unsigned shift) {
    return shift == ssShift;
}
