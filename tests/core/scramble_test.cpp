/*
 * Checks that scrambling XORs each byte with a key and so undoes itself. With key 0x01, "ab"
 * becomes "`c".
 */
#include "core/scramble.h"

#include <gtest/gtest.h>

TEST(Scramble, IsItsOwnInverse) {
    const std::string plain = "10094500300 0.2001471.501.00";
    EXPECT_EQ(scrambleText(scrambleText(plain)), plain);
    EXPECT_EQ(scrambleTextKey("0", 0x5A), std::string(1, static_cast<char>('0' ^ 0x5A)));
    EXPECT_EQ(scrambleTextKey("ab", 0x01), "`c");
    EXPECT_EQ(scrambleText(""), "");
}
