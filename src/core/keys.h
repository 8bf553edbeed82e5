// What the typing run judges: a key-down code (the Windows virtual-key code, as the course
// texts and rules name the keys) with a shift state, and the characters a key delivers.
#pragma once

#include <QFlags>

namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35,
                     Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     Apps = 93, NumLock = 144, Scroll = 145, OemPlus = 187, Oem2 = 191, Oem3 = 192;
} // namespace vk

// The modifier keys held with a key. The rules ask for one modifier alone (Alt K, Shift and
// the caron key), so a state is compared whole: `shift == Modifier::Alt`.
enum class Modifier : unsigned { Shift = 1, Alt = 2, Ctrl = 4 };
Q_DECLARE_FLAGS(ShiftState, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)
