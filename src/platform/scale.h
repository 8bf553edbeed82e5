// The interface scale. Every view is laid out in pixels for a 640 x 480 screen; on a larger
// screen the whole interface is drawn at a whole multiple of that size, so that all positions
// grow together and text stays sharp. VORLEN_SCALE (1 to 8) overrides the choice; 1 gives
// the original size.
#pragma once

// The largest whole factor at which 640 x 480 still fits the screen, at least 1.
int interfaceScale(int screenWidth, int screenHeight);

// The factor to use: a valid VORLEN_SCALE value (envValue, may be null) wins; an invalid
// one is reported on standard error and the screen size decides.
int chosenInterfaceScale(const char* envValue, int screenWidth, int screenHeight);

// Turns off the desktop's own display scaling, which would multiply the factor, possibly by
// a fraction that blurs the text and breaks the pixel layout. Runs before the application
// object exists.
void prepareInterfaceScale();

// Gives every screen, and every screen that comes later, the factor for its size in Qt's
// screen geometry, on X11 and Wayland alike. Runs once the application object exists and
// before the first window is made.
void applyInterfaceScale();
