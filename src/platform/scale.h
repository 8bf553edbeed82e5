// The interface scale. Every window is laid out in pixels for a 640 x 480 screen; on a larger
// screen the whole interface is drawn at a whole multiple of that size, so that all positions
// grow together and text stays sharp. VORLEN_SCALE (1 to 8) overrides the choice; 1 gives
// the original size.
#pragma once

// The largest whole factor at which 640 x 480 still fits the screen, at least 1.
int InterfaceScale(int screenWidth, int screenHeight);

// The factor to use: a valid VORLEN_SCALE value (envValue, may be null) wins; an invalid
// one is reported on standard error and the screen size decides.
int ChosenInterfaceScale(const char* envValue, int screenWidth, int screenHeight);

// Chooses the factor for the X screen (1 when the program does not run on X11) and hands it
// to Qt. Must run before the QApplication exists.
void ApplyInterfaceScale();
