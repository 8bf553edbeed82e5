// Lock keys, the mouse pointer and the warning beep, as the typing screen needs them.
#pragma once

// Switches Caps Lock, Num Lock and Scroll Lock off (X11). A Wayland client cannot: there
// the key translator judges every letter as typed without Caps Lock.
void clearKeyboardLocks();
// Whether a lock is on now (X11), for tests and checks.
bool lockKeyOn(int virtualKey);

// The pointer is hidden while the typing screen is open.
void hidePointer();
void showPointer();
bool pointerHidden();
void movePointer(int x, int y); // not on Wayland, where only the compositor moves it
