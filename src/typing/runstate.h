// State of the test run that the menu and the typing screen share.
#pragma once

#include <cstdint>

// 1 while a test is being prepared or written; the choice dialog's back action sets it to 0,
// which tells the menu not to start the typing screen.
inline std::uint8_t CurrentParagraph = 0;
