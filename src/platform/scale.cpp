#include "platform/scale.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
// Xlib's macros clash with Qt's names, so it comes last.
#include <X11/Xlib.h>

namespace {

constexpr int LayoutWidth = 640;
constexpr int LayoutHeight = 480;
constexpr int LargestScale = 8;

// The size of the X screen, or 0 x 0 when the program will not draw on X11.
void ScreenSize(int& width, int& height) {
    width = height = 0;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    XCloseDisplay(display);
}

} // namespace

int InterfaceScale(int screenWidth, int screenHeight) {
    return std::max(1, std::min(screenWidth / LayoutWidth, screenHeight / LayoutHeight));
}

int ChosenInterfaceScale(const char* envValue, int screenWidth, int screenHeight) {
    if (envValue && *envValue) {
        char* end = nullptr;
        const long value = std::strtol(envValue, &end, 10);
        if (*end == '\0' && value >= 1 && value <= LargestScale) return static_cast<int>(value);
        std::fprintf(stderr, "VORLEN_SCALE=%s ignored: a whole number from 1 to %d is expected\n",
                     envValue, LargestScale);
    }
    return InterfaceScale(screenWidth, screenHeight);
}

void ApplyInterfaceScale() {
    int width = 0, height = 0;
    ScreenSize(width, height);
    const int scale = ChosenInterfaceScale(std::getenv("VORLEN_SCALE"), width, height);
    // Only this factor applies: the desktop's own DPI scaling (Xft.dpi) would multiply it,
    // possibly by a fraction that blurs the text and breaks the pixel layout.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}
