/*
 * Checks the character table: the stroke weight each byte adds to a run, the conversion of
 * code-page bytes into the program's single-byte text, and the way back. The conversion entry for
 * byte b sits at CharTable[b + 130], so byte 126 reads index 256.
 */
#include "core/chartable.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
// The static_cast to char lets codes above 127 go into the string as their byte.
std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}
} // namespace

TEST(CharTable, EveryWeightMatchesTheWeightGroups) {
    std::map<int, int> expected;
    for (int c : {13,  32,  41,  43,  44,  45,  46,  61,  154, 158, 160,
                  167, 225, 232, 233, 236, 237, 248, 249, 250, 253})
        expected[c] = 1;
    for (int c = 'a'; c <= 'z'; ++c)
        expected[c] = 1;
    for (int c : {33, 34, 37, 40, 47, 58, 63, 95, 161, 162, 243})
        expected[c] = 2;
    for (int c = '0'; c <= '9'; ++c)
        expected[c] = 2;
    for (int c = 'A'; c <= 'Z'; ++c)
        expected[c] = 2;
    for (int c : {157, 193, 201, 205, 211, 218, 221, 229, 239, 242})
        expected[c] = 3;
    for (int c : {138, 141, 142, 200, 204, 207, 210, 212, 216, 217})
        expected[c] = 4;
    // All 256 codes are checked, so any code the groups above leave out must weigh 0.
    for (int code = 0; code < 256; ++code) {
        const int want = expected.count(code) ? expected[code] : 0;
        EXPECT_EQ(strokeWeight(static_cast<std::uint8_t>(code)), want) << "code " << code;
    }
}

TEST(CharTable, WeightsOfTypicalCharacters) {
    const struct {
        int code;
        int weight;
    } cases[] = {{'a', 1},       {'A', 2}, {232 /*č*/, 1}, {200 /*Č*/, 4}, {157 /*ť*/, 3},
                 {243 /*ó*/, 2}, {'5', 2}, {' ', 1},       {13, 1},        {10, 0},
                 {'&', 0},       {'~', 0}, {'@', 0},       {';', 0},       {228 /*ä*/, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(strokeWeight(static_cast<std::uint8_t>(c.code)), c.weight) << c.code;
}

TEST(CharTable, LineWithCrLfWeighsOneForTheLineEnd) {
    int total = 0;
    for (char c : bytes({200, 'a', 's', 13, 10}))
        total += strokeWeight(static_cast<std::uint8_t>(c));
    // 200 weighs 4, 'a' and 's' 1 each, CR 1 and LF 0, so 4 + 1 + 1 + 1 + 0 = 7 and a CR LF line
    // end counts once.
    EXPECT_EQ(total, 7);
}

TEST(CharTable, EveryConversionEntry) {
    const int letters[] = {162, 149, 200, 252, 233, 239, 228, 207, 141, 232, 236, 204, 197,
                           205, 190, 229, 196, 193, 201, 158, 142, 244, 246, 211, 249, 218,
                           253, 214, 220, 138, 188, 221, 216, 157, 225, 237, 243, 250, 242,
                           210, 217, 212, 154, 248, 224, 192, 159, 167, 171, 187};
    std::map<int, int> expected;
    // The 50 letters fill bytes 126 to 175 in order; for example 0x9B is 155, which is
    // letters[29], which is 138.
    for (int i = 0; i < 50; ++i)
        expected[126 + i] = letters[i];
    for (int b : {176, 177, 178})
        expected[b] = 95;
    expected[179] = 149;
    expected[180] = 166;
    expected[181] = 193;
    for (int b = 182; b <= 218; ++b)
        expected[b] = 149;
    expected[219] = 141;
    expected[220] = 64;
    // The last entry is 221, which maps to 0; bytes above it have no entry.
    expected[221] = 0;
    for (int b = 126; b <= 221; ++b)
        EXPECT_EQ(CharTable[b + 130], expected[b]) << "DOS " << b;
}

TEST(CharTable, ConvertsDosLettersAndLeavesAsciiAlone) {
    // 0x9B, 0xA8, 0x80 and 0x87 are 155, 168, 128 and 135, which are letters[29], [42], [2] and
    // [9]: 138, 154, 200 and 232.
    std::string text = bytes({0x9B, 0xA8, 0x80, 0x87});
    convertHighBytes(text);
    EXPECT_EQ(text, bytes({138, 154, 200, 232})); // Š š Č č

    std::string ascii = "Ab 1\r\n&~";
    const std::string before = ascii;
    convertHighBytes(ascii);
    EXPECT_EQ(ascii, before);
}

TEST(CharTable, InformationConversionStartsAtTilde) {
    std::uint8_t info[] = {126, 127, 0x9B, 'a'};
    // convertInfoBytes converts from 126 on, while convertHighBytes leaves 126 and 127 unchanged,
    // as the second array shows.
    convertInfoBytes(info, sizeof info);
    EXPECT_EQ(info[0], 162);
    EXPECT_EQ(info[1], 149);
    EXPECT_EQ(info[2], 138);
    EXPECT_EQ(info[3], 'a');

    std::uint8_t text[] = {126, 127};
    convertHighBytes(text, sizeof text);
    EXPECT_EQ(text[0], 126);
    EXPECT_EQ(text[1], 127);
}

TEST(CharTable, BytesWithoutAnEntryBecomeThePlaceholder) {
    // 222, 225 and 255 all lie past the last entry at 221, and each becomes 149.
    std::string text = bytes({222, 0xE1, 255});
    convertHighBytes(text);
    EXPECT_EQ(text, bytes({149, 149, 149}));
}

TEST(CharTable, CzechLettersConvertBackToTheDosCodePage) {
    // Every letter of DOS 128-175 round-trips; characters the code page lacks do not.
    for (int b = 128; b <= 175; ++b) {
        std::uint8_t dos = 0;
        ASSERT_TRUE(toDosByte(CharTable[b + 130], dos)) << b;
        // The check compares entries, not bytes, so a different DOS byte with the same entry also
        // passes.
        EXPECT_EQ(CharTable[dos + 130], CharTable[b + 130]) << b;
    }
    std::uint8_t dos = 0;
    // ASCII letters map to themselves. '~' has no way back, even though byte 126 converts forward
    // in information text.
    EXPECT_TRUE(toDosByte('x', dos));
    EXPECT_EQ(dos, 'x');
    EXPECT_FALSE(toDosByte(132, dos)); // „ has no DOS byte
    EXPECT_FALSE(toDosByte(150, dos)); // en dash
    EXPECT_FALSE(toDosByte('~', dos));
}
