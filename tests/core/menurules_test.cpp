/*
 * Checks the menu rules of the test list: how each test's line is spelled with its marks, which
 * tests a student may open, when another graded run is allowed, and the caption and note of the
 * info screen. Cases that depend on CourseEdition either skip themselves or take their expected
 * value from it. A build therefore checks only the rules of its own course.
 */
#include "core/menurules.h"

#include "core/edition.h"

#include <gtest/gtest.h>

// Marks stop at three, and a plus follows once the count passes three, so counts 4 and 255 give
// the same tail. With no result the line ends in three spaces, while one result gives two spaces
// and a mark.
TEST(TestListLine, OneMarkPerGradedResultAndAPlusPastThree) {
    const struct {
        int test, count;
        std::string line;
    } cases[] = {
        {1, 0, "Test    1   "},
        {9, 1, "Test    9  \xD7"},
        {10, 2, "Test  10  \xD7\xD7"},
        {12, 3, "Test  12  \xD7\xD7\xD7"},
        {30, 4, "Test  30  \xD7\xD7\xD7+"},
        {20, 255, "Test  20  \xD7\xD7\xD7+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testListLine(c.test, c.count), c.line) << c.test << " " << c.count;
}

TEST(TestRefusal, CourseTwoFollowsThePermissionLine) {
    if (CourseEdition != 2) GTEST_SKIP() << "course 2 only";
    StudentData student;
    // The '0' at index 10 refuses test 11, and the '1's at indices 9 and 11 allow tests 10 and 12.
    // Tests past the end of the line, such as 13 and 30, are allowed.
    student.permissionLine = "100000000101";
    const struct {
        int test;
        bool refused;
    } cases[] = {{10, false}, {11, true}, {12, false}, {13, false}, {30, false}};
    for (const auto& c : cases)
        EXPECT_EQ(testRefusal(c.test, false, student).isEmpty(), !c.refused) << c.test;
    // A refused double-click gets the lesson text, not a test text.
    EXPECT_EQ(testRefusal(11, true, student), "Nebyla napsána předchozí lekce!");
}

TEST(TestRefusal, CourseOneNeedsTheLessonAndTestEight) {
    if (CourseEdition != 1) GTEST_SKIP() << "course 1 only";
    const QString lesson = "Nebyla napsána předchozí lekce!";
    StudentData student;
    const struct {
        int test;
        std::uint16_t level;
        int testEightResults;
        bool doubleClick;
        QString refusal;
    } cases[] = {
        {2, 9, 0, false, ""},
        {3, 9, 0, false, lesson},
        {9, 29, 0, false, "Nebyl napsán předchozí test!"},
        {9, 29, 0, true, "Nebyla napsán předchozí test!"},
        {9, 20, 0, false, lesson}, // the lesson comes first
        {9, 29, 1, false, ""},
        {20, 40, 0, false, ""},
    };
    // One student serves every case, so each case sets both the lesson level and test 8's result
    // count itself. The lesson check comes before the check for test 8.
    for (const auto& c : cases) {
        student.lessonLevel = c.level;
        student.writeCount[8] = static_cast<std::uint8_t>(c.testEightResults);
        EXPECT_EQ(testRefusal(c.test, c.doubleClick, student), c.refusal) << c.test;
    }
}

TEST(GradedRunAllowed, UntilTheTestHasItsGradedResults) {
    const struct {
        int count;
        bool allowed;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {255, false}};
    // A run is allowed below three graded results; three or more refuse it.
    for (const auto& c : cases)
        EXPECT_EQ(gradedRunAllowed(c.count), c.allowed) << c.count;
}

TEST(TestListName, NumbersLineUpUnderEachOther) {
    // A one-digit number gets two more spaces than a two-digit one.
    EXPECT_EQ(testListName(1), "Test    1");
    EXPECT_EQ(testListName(9), "Test    9");
    EXPECT_EQ(testListName(10), "Test  10");
    EXPECT_EQ(testListName(30), "Test  30");
}

TEST(InfoCaption, CourseOnePractisesKeysInItsFirstNineTests) {
    const QString keys = QString::fromUtf8(" Procvičované klávesy: ");
    const QString speed = QString::fromUtf8(" Nácvik rychlosti: min.");
    const struct {
        int test;
        QString courseOne, courseTwo;
    } cases[] = {{1, keys, speed}, {9, keys, speed}, {10, speed, speed}, {20, speed, speed}};
    for (const auto& c : cases)
        EXPECT_EQ(infoCaption(c.test), CourseEdition == 1 ? c.courseOne : c.courseTwo) << c.test;
}

TEST(InfoNote, OnlyCourseOnesTestOfTheUpperKeys) {
    // Only course 1's test 5 has a note. Every other test, and every test of course 2, gives an
    // empty string.
    for (int test = FirstTest; test <= LastTest; ++test)
        EXPECT_EQ(infoNote(test),
                  CourseEdition == 1 && test == 5 ? QString::fromUtf8("HORNÍ ZNAKY") : QString())
            << test;
}
