/*
 * Checks evaluationOf. From gross strokes, errors and seconds it derives the net strokes (gross
 * minus 10 per error), the net speed per minute, the error percent and the three marks, and it
 * keeps the stamp and counts as given.
 */
#include "core/edition.h"
#include "core/evaluation.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Evaluation, CountsSpeedPercentAndMarks) {
    const QDateTime stamp(QDate(2026, 12, 7), QTime(9, 5, 3));
    const struct {
        const char* what;
        int test, gross, errors, seconds;
        std::int64_t net;
        double speed, percent;
        const char *accuracyMark, *speedMark, *overallMark;
    } cases[] = {
        {"clean run", 10, 1500, 3, 600, 1470, 147, 0.2, "1.50", "1.00", "1.33"},
        // More errors than strokes allow: the net count is negative, the speed 0.
        {"net below zero", 10, 3, 1, 30, -7, 0, 100.0 / 3, "5.00", "5.00", "5.00"},
        // Nothing typed: 1.2 %, the worst accuracy mark.
        {"nothing typed", 10, 0, 0, 12, 0, 0, 1.2, "5.00", "5.00", "5.00"},
        // Less than a second counts as one.
        {"zero seconds", 10, 3, 0, 0, 3, 180, 0, "1.00", "1.00", "1.00"},
        {"3 strokes in 2 s", 12, 3, 0, 2, 3, 90, 0, "1.00", "3.57", "2.70"},
    };
    // For the clean run: 1500 - 10 x 3 = 1470 net, 1470 / 600 x 60 = 147 per minute, and 3 / 1500
    // x 100 = 0.2 %. In the last case, 3 / 2 x 60 = 90.
    for (const auto& c : cases) {
        const Evaluation e = evaluationOf(ThisCourse, c.test, c.gross, c.errors, c.seconds, stamp);
        EXPECT_EQ(e.stamp, stamp) << c.what;
        EXPECT_EQ(e.test, c.test) << c.what;
        EXPECT_EQ(e.grossStrokes, c.gross) << c.what;
        EXPECT_EQ(e.errors, c.errors) << c.what;
        EXPECT_EQ(e.writingSeconds, c.seconds) << c.what;
        EXPECT_EQ(e.netStrokes, c.net) << c.what;
        EXPECT_DOUBLE_EQ(e.netSpeed, c.speed) << c.what;
        EXPECT_DOUBLE_EQ(e.errorPercent, c.percent) << c.what;
        // Even with zero seconds or nothing typed, the speed must be a finite number, neither
        // infinite nor NaN.
        EXPECT_TRUE(std::isfinite(e.netSpeed)) << c.what;
        EXPECT_EQ(e.marks.accuracyText, c.accuracyMark) << c.what;
        EXPECT_EQ(e.marks.speedText, c.speedMark) << c.what;
        EXPECT_EQ(e.marks.overallText, c.overallMark) << c.what;
    }
}
