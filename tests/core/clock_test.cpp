/*
 * Checks the clock texts and the bell schedule: the elapsed-time caption, the reading of a bell
 * file of HHMM numbers, the countdown panel to the next bell, and the metronome's conversions
 * between tempo and beat interval.
 */
#include "core/clock.h"
#include "core/edition.h"

#include <gtest/gtest.h>

TEST(Clock, CaptionShowsMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* caption;
    } cases[] = {{0, "Čas je  00:00"},
                 {75, "Čas je  01:15"},
                 {600, "Čas je  10:00"},
                 {3599, "Čas je  59:59"},
                 {6000, "Čas je  100:00"}};
    // 75 s is 01:15, and minutes are not capped, so 6000 s shows as 100:00.
    for (const auto& c : cases)
        EXPECT_EQ(clockCaption(c.seconds), QString::fromUtf8(c.caption)) << c.seconds;
}

TEST(BellSchedule, ReadsNumbersUpTo2400) {
    std::string many;
    std::vector<int> first29;
    // Builds 40 numbers, of which the parser keeps 29 and appends 2400, for 30 in all.
    for (int i = 0; i < 40; ++i) {
        many += std::to_string(700 + i) + "\r\n";
        if (i < 29) first29.push_back(700 + i);
    }
    first29.push_back(2400);
    const struct {
        const char* what;
        std::string text;
        bool ok;
        std::vector<int> bells;
    } cases[] = {
        {"plain", "800\r\n845\r\n2400\r\n", true, {800, 845, 2400}},
        {"rest of a line skipped",
         "800 zacatek\r\n845\t1. prestavka\r\n2400 konec\r\n",
         true,
         {800, 845, 2400}},
        {"nothing read after 2400", "800\r\n2400\r\n900\r\nkonec\r\n", true, {800, 2400}},
        {"blank lines passed over", "\r\n800\r\n  \r\n845\n2400", true, {800, 845, 2400}},
        {"no 2400: the end of the file", "800\r\n845", true, {800, 845, 2400}},
        {"empty file", "", true, {2400}},
        {"at most 30 numbers", many, true, first29},
        {"line without a number", "800\r\nprestavka\r\n2400\r\n", false, {}},
        {"number run into text", "800\r\n845h\r\n2400\r\n", false, {}},
    };
    for (const auto& c : cases) {
        // The vector is prefilled so each case shows that the parser replaces it; on failure it
        // ends up empty.
        std::vector<int> bells{1, 2, 3};
        EXPECT_EQ(parseBellSchedule(c.text, bells), c.ok) << c.what;
        EXPECT_EQ(bells, c.bells) << c.what;
    }
}

TEST(BellSchedule, PanelCountsDownToTheNextBell) {
    const std::vector<int> schedule{800, 845, 2400};
    const struct {
        int now;
        const char *when, *remaining;
        bool urgent;
    } cases[] = {
        {840, "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:05 minut", true},
        {839, "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:06 minut", false},
        {845, "Zvonit bude v 08:45 hodin", "Do zvonění chybí  0:00 minut", true},
        {850, "Zvonit bude v 24:00 hodin", "Do zvonění chybí 15:10 minut", false},
        {0, "Zvonit bude v 08:00 hodin", "Do zvonění chybí  8:00 minut", false},
        {759, "Zvonit bude v 08:00 hodin", "Do zvonění chybí  0:01 minut", true},
        {705, "Zvonit bude v 08:00 hodin", "Do zvonění chybí  0:55 minut", false},
    };
    // now is in HHMM form too, but differences count clock minutes: 759 to 800 is 1 minute and 850
    // to 2400 is 15:10. The panel is urgent when at most 5 minutes remain (840 yes, 839 no), and a
    // bell equal to now is still the next one.
    for (const auto& c : cases) {
        const BellPanelText panel = computeBellPanel(schedule, c.now);
        EXPECT_EQ(panel.when, QString::fromUtf8(c.when)) << c.now;
        EXPECT_EQ(panel.remaining, QString::fromUtf8(c.remaining)) << c.now;
        EXPECT_EQ(panel.urgent, c.urgent) << c.now;
    }
}

TEST(Metronome, IntervalAndTempoRoundHalfToEven) {
    const struct {
        int tempo, interval;
    } beats[] = {{81, 741}, {300, 200}, {50, 1200}, {64, 938}, {192, 312}, {201, 299}};
    // The interval is 60000 ms divided by the tempo. 60000 / 64 = 937.5 rounds to the even 938,
    // 60000 / 192 = 312.5 rounds to 312, and 60000 / 201 = 298.51 rounds up to 299.
    for (const auto& c : beats)
        EXPECT_EQ(metronomeInterval(c.tempo), c.interval) << c.tempo;
    const struct {
        int interval, tempo;
    } shown[] = {{741, 81}, {200, 300}, {1200, 50}, {192, 312}, {320, 188}, {299, 201}};
    // The inverse also rounds half to even: 60000 / 320 = 187.5 becomes 188.
    for (const auto& c : shown)
        EXPECT_EQ(tempoOfInterval(c.interval), c.tempo) << c.interval;
}

TEST(Metronome, StartTempoIsTheFairSpeed) {
    const int course2[] = {81,  81,  91,  101, 111, 121, 126, 131, 136, 141, 146,
                           151, 156, 161, 166, 171, 176, 181, 186, 191, 196};
    // From test 10 the start tempo runs 81, 81, then rises by 10 a test up to 121 at test 14, then
    // by 5 up to 196 at test 30.
    for (int test = 10; test <= 30; ++test)
        EXPECT_EQ(startTempo(test), course2[test - 10]) << test;
    if (CourseEdition == 1) {
        for (int test = 1; test <= 9; ++test)
            EXPECT_EQ(startTempo(test), 71) << test;
    }
}
