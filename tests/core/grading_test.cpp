#include "core/edition.h"
#include "core/grading.h"

#include <gtest/gtest.h>

namespace {
struct MarkCase {
    const char* what;
    int test;
    double errorPercent, netSpeed;
    const char *accuracy, *speed, *overall;
};

// A run as the evaluation measures it.
MarkCase run(const char* what, int test, int gross, int errors, int seconds, const char* accuracy,
             const char* speed, const char* overall) {
    const double net = static_cast<double>(gross - 10 * errors) / seconds * 60;
    const double percent = static_cast<double>(errors) / gross * 100;
    return {what, test, percent, net, accuracy, speed, overall};
}
} // namespace

TEST(Grading, MarksOfTheRules) {
    const MarkCase cases[] = {
        // Accuracy line by line, with the best speed on test 10 (row 2).
        {"E 0", 10, 0, 121, "1.00", "1.00", "1.00"},
        {"E 0.2", 10, 0.2, 121, "1.50", "1.00", "1.33"},
        {"E 0.5", 10, 0.5, 121, "2.50", "1.00", "1.99"},
        {"E 0.8", 10, 0.8, 121, "3.50", "1.00", "2.65"},
        {"E 0.9", 10, 0.9, 121, "4.00", "1.00", "2.98"},
        {"E 1.0", 10, 1.0, 121, "4.50", "1.00", "3.31"},
        {"E 1.1", 10, 1.1, 121, "4.75", "1.00", "3.48"},
        {"E 1.2 as a double", 10, 1.2, 121, "5.00", "1.00", "3.64"},
        {"E above 1.2", 10, 7.5, 121, "5.00", "1.00", "3.64"},
        // Speed step by step on test 10: minimum 61, fair 81, good 101, fast 121.
        {"S 59", 10, 0, 59, "1.00", "5.00", "3.64"},
        {"S 60", 10, 0, 60, "1.00", "5.00", "3.64"},
        {"S 60.5", 10, 0, 60.5, "1.00", "4.96", "3.62"},
        {"S 61", 10, 0, 61, "1.00", "4.93", "3.59"},
        {"S 67", 10, 0, 67, "1.00", "4.50", "3.31"},
        {"S 70", 10, 0, 70, "1.00", "4.29", "3.17"},
        {"S 81", 10, 0, 81, "1.00", "3.50", "2.65"},
        {"S 101", 10, 0, 101, "1.00", "2.50", "1.99"},
        {"S 121", 10, 0, 121, "1.00", "1.00", "1.00"},
        {"S 300", 10, 0, 300, "1.00", "1.00", "1.00"},
        {"equal marks", 10, 0.8, 81, "3.50", "3.50", "3.50"},
        {"speed worse", 10, 0.2, 70, "1.50", "4.29", "3.34"},
        // The worked examples.
        run("test 10", 10, 1500, 3, 600, "1.50", "1.00", "1.33"),
        run("test 12", 12, 1000, 10, 600, "4.50", "3.57", "4.18"),
        run("test 15", 15, 1400, 2, 600, "1.36", "2.65", "2.21"),
        run("test 20", 20, 2000, 15, 660, "3.33", "2.34", "2.99"),
        run("test 10 failed", 10, 900, 12, 900, "5.00", "5.00", "5.00"),
    };
    for (const MarkCase& c : cases) {
        const Marks marks = computeMarks(c.errorPercent, c.netSpeed, ThisCourse, c.test);
        EXPECT_EQ(marks.accuracyText, c.accuracy) << c.what;
        EXPECT_EQ(marks.speedText, c.speed) << c.what;
        EXPECT_EQ(marks.overallText, c.overall) << c.what;
        EXPECT_EQ(formatFixed(marks.accuracy, 2, 4), c.accuracy) << c.what;
        EXPECT_EQ(formatFixed(marks.speed, 2, 4), c.speed) << c.what;
    }
}

TEST(Grading, MarksStayOnTheCurveAtTheBoundaries) {
    // From either side of a boundary the mark is the same, so the marks never jump.
    const double below = 1e-9;
    for (double e : {0.2, 0.8, 1.0})
        EXPECT_NEAR(accuracyMarkOf(e - below), accuracyMarkOf(e), 1e-7) << e;
    const SpeedRow& row = SpeedThresholds[2];
    for (double s : {60.0, 81.0, 101.0, 121.0})
        EXPECT_NEAR(speedMarkOf(s - below, row), speedMarkOf(s, row), 1e-7) << s;
    EXPECT_DOUBLE_EQ(accuracyMarkOf(0.2), 1.5);
    EXPECT_DOUBLE_EQ(speedMarkOf(121, row), 1);
}

TEST(SpeedRows, RowOfEachTest) {
    const struct {
        int test, row;
    } cases[] = {
        {10, 2},
        {11, 2},
        {12, 3},
        {15, 6},
        {20, 11},
        {29, 20},
        {30, 21},
        {31, 0},
        {0, 0},
        {-1, 0},
        {266, 2}, // only the low 8 bits count: 266 is test 10
        {1, CourseEdition == 1 ? 1 : 0},
        {9, CourseEdition == 1 ? 1 : 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speedRowOfTest(ThisCourse, c.test), c.row) << c.test;
    EXPECT_EQ(thresholdsOfTest(ThisCourse, 12).minimum, 71);
    EXPECT_EQ(thresholdsOfTest(ThisCourse, 30).fast, 236);
}

// The tools grade the records of both courses: every test from the course's first to 30 has
// a row, the same in both courses, and the tests below the first have none.
TEST(SpeedRows, EachCourseHasRowsFromItsFirstTest) {
    for (const Course& course : Courses)
        for (int test = 1; test <= 30; ++test)
            EXPECT_EQ(speedRowOfTest(course, test) != 0, test >= course.firstTest)
                << "course " << course.number << ", test " << test;
    for (int test = courseOf(2).firstTest; test <= 30; ++test)
        EXPECT_EQ(speedRowOfTest(courseOf(1), test), speedRowOfTest(courseOf(2), test)) << test;
}

TEST(SpeedRows, ThresholdsKeepTheirSpacing) {
    // The minimum rises by 10 a row up to row 6 and by 5 after it; the other three
    // thresholds lie 20, 40 and 60 above it.
    int minimum = 51;
    for (int row = 1; row <= 21; ++row) {
        const SpeedRow& r = SpeedThresholds[row];
        EXPECT_EQ(r.minimum, minimum) << row;
        EXPECT_EQ(r.fair, minimum + 20) << row;
        EXPECT_EQ(r.good, minimum + 40) << row;
        EXPECT_EQ(r.fast, minimum + 60) << row;
        minimum += row < 6 ? 10 : 5;
    }
}

TEST(Numbers, FixedDecimals) {
    // 1.125 is an exact half and goes away from zero; 0.1245 lies just below the half, but
    // its 18 significant digits read 0.124500..., so it goes up too; 99.996 carries into a
    // new digit.
    const struct {
        double value;
        int decimals, width;
        const char* text;
    } cases[] = {
        {1.125, 2, 4, "1.13"},       {2.994, 2, 4, "2.99"},   {92.5, 0, 8, "      93"},
        {147, 0, 8, "     147"},     {0.2, 2, 8, "    0.20"}, {0.1245, 3, 7, "  0.125"},
        {99.996, 2, 0, "100.00"},    {0.006, 2, 0, "0.01"},   {0.004, 2, 0, "0.00"},
        {0.0004, 2, 0, "0.00"},      {0, 2, 4, "0.00"},       {12.5, 3, 7, " 12.500"},
        {1234.5678, 1, 3, "1234.6"}, {-2.5, 0, 3, " -3"},     {-0.001, 2, 0, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.width), c.text) << c.value;
}

TEST(Numbers, RoundHalfToEven) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {{92.5, 92}, {93.5, 94}, {99.6, 100}, {9.4, 9}, {0.5, 0}, {1.5, 2}, {147.49, 147}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}
