#include "platform/scale.h"
#include "support/workdir.h"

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
        EXPECT_EQ(InterfaceScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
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
        EXPECT_EQ(ChosenInterfaceScale(c.value, 1920, 1080), c.scale) << shown;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.find("VORLEN_SCALE") != std::string::npos, c.reported) << shown << error;
    }
}

// The chosen factor reaches Qt, with the desktop's own DPI scaling switched off so that it
// cannot multiply the factor.
TEST(Scale, FactorHandedToQt) {
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv setting("VORLEN_SCALE", "3");
    ScopedEnv factor("QT_SCALE_FACTOR", "1.5");
    ScopedEnv enable("QT_ENABLE_HIGHDPI_SCALING", "1");
    ScopedEnv screens("QT_SCREEN_SCALE_FACTORS", "2");
    ApplyInterfaceScale();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "3");
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
}

// Off X11 the screen size is unknown and the original size is kept.
TEST(Scale, OriginalSizeOffX11) {
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv setting("VORLEN_SCALE", "");
    ScopedEnv factor("QT_SCALE_FACTOR", "2");
    ApplyInterfaceScale();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1");
}

} // namespace
