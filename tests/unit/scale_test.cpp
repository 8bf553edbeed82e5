#include "platform/scale.h"
#include "support/workdir.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The largest whole factor at which 640 x 480 fits; both sides must fit.
TEST(Scale, FactorForCommonScreens) {
    struct Case {
        int width, height, scale;
    };
    const Case cases[] = {
        {640, 480, 1},  {800, 600, 1},   {1024, 768, 1},  {1280, 960, 2},
        {1366, 768, 1}, {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4},
        {639, 480, 1},  {1280, 959, 1},  {0, 0, 1},       {7680, 4320, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interfaceScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

// A valid setting wins over the screen; anything else is reported and the screen decides.
TEST(Scale, SettingOverridesScreen) {
    struct Case {
        const char* value;
        int scale;
        bool reported;
    };
    const Case cases[] = {
        {nullptr, 2, false}, {"", 2, false}, {"1", 1, false},  {"3", 3, false}, {"8", 8, false},
        {"0", 2, true},      {"9", 2, true}, {"abc", 2, true}, {"2x", 2, true}, {"-1", 2, true},
    };
    for (const Case& c : cases) {
        const char* shown = c.value ? c.value : "(unset)";
        testing::internal::CaptureStderr();
        EXPECT_EQ(chosenInterfaceScale(c.value, 1920, 1080), c.scale) << shown;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.find("VORLEN_SCALE") != std::string::npos, c.reported) << shown << error;
    }
}

// The desktop's own scaling is switched off before the application exists, so that it
// cannot multiply the factor.
TEST(Scale, DesktopScalingSwitchedOff) {
    ScopedEnv factor("QT_SCALE_FACTOR", "1.5");
    ScopedEnv enable("QT_ENABLE_HIGHDPI_SCALING", "1");
    ScopedEnv screens("QT_SCREEN_SCALE_FACTORS", "2");
    prepareInterfaceScale();
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
}

// The factor reaches the screen through Qt's screen geometry: a widget is laid out in the
// 640 x 480 pixels and drawn at the factor. The offscreen screen is 800 x 600, so without a
// setting the factor is 1.
TEST(Scale, FactorReachesTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
    {
        ScopedEnv setting("VORLEN_SCALE", "2");
        applyInterfaceScale();
        EXPECT_EQ(screen->devicePixelRatio(), 2.0);
        EXPECT_EQ(screen->geometry().size(), pixels / 2);
    }
    ScopedEnv setting("VORLEN_SCALE", "");
    applyInterfaceScale();
    EXPECT_EQ(screen->devicePixelRatio(), 1.0);
    EXPECT_EQ(screen->geometry().size(), pixels);
}

} // namespace
