#include "platform/scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LayoutWidth = 640;
constexpr int LayoutHeight = 480;
constexpr int LargestScale = 8;

void scaleScreen(QScreen* screen) {
    // With the desktop's scaling off, the geometry is the screen's size in pixels.
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    const int scale =
        chosenInterfaceScale(std::getenv("VORLEN_SCALE"), size.width(), size.height());
    // Qt has no public call for a factor chosen at run time; this is the one its own
    // QT_SCREEN_SCALE_FACTORS uses.
    QHighDpiScaling::setScreenFactor(screen, scale);
}

} // namespace

int interfaceScale(int screenWidth, int screenHeight) {
    return std::max(1, std::min(screenWidth / LayoutWidth, screenHeight / LayoutHeight));
}

int chosenInterfaceScale(const char* envValue, int screenWidth, int screenHeight) {
    if (envValue && *envValue) {
        char* end = nullptr;
        const long value = std::strtol(envValue, &end, 10);
        if (*end == '\0' && value >= 1 && value <= LargestScale) return static_cast<int>(value);
        std::fprintf(stderr, "VORLEN_SCALE=%s ignored: a whole number from 1 to %d is expected\n",
                     envValue, LargestScale);
    }
    return interfaceScale(screenWidth, screenHeight);
}

void prepareInterfaceScale() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

void applyInterfaceScale() {
    for (QScreen* screen : QGuiApplication::screens())
        scaleScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, &scaleScreen);
}
