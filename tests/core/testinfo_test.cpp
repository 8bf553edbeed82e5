/*
 * Checks TestInfo, which reads the tests' info file. Each entry starts with an at sign and the
 * test's number, followed by a title line and a description that runs to the next at sign. The
 * fixture loads the file's bytes, draws one test's description into a RecordingPainter, and
 * compares titles and marker positions. The painter records each character with its grid position
 * and colour. The rules checked are the colour codes, the line moves of CR and LF, the order and
 * ceiling of markers, and the buffer limit.
 */
#include "core/edition.h"
#include "core/testinfo.h"
#include "support/infofile.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {
// One character as the painter got it. operator<< prints its byte value as well, so failures show
// unprintable bytes.
struct Draw {
    int x, y;
    char c;
    InfoColour colour;
    bool operator==(const Draw& o) const {
        return x == o.x && y == o.y && c == o.c && colour == o.colour;
    }
};
const char* nameOf(InfoColour colour) {
    switch (colour) {
    case InfoColour::Black:
        return "black";
    case InfoColour::Navy:
        return "navy";
    case InfoColour::Maroon:
        return "maroon";
    case InfoColour::Yellow:
        return "yellow";
    }
    return "?";
}
std::ostream& operator<<(std::ostream& os, const Draw& d) {
    return os << "'" << d.c << "' (" << static_cast<int>(static_cast<unsigned char>(d.c)) << ") at "
              << d.x << "," << d.y << " in " << nameOf(d.colour);
}

// Keeps the last colour set and every drawn character. drawChar reads colour.value(), so a draw
// before any setColour throws bad_optional_access and fails the test.
class RecordingPainter : public InfoPainter {
  public:
    // Nothing until a colour is set.
    std::optional<InfoColour> colour;
    std::vector<Draw> draws;
    void setColour(InfoColour c) override { colour = c; }
    void drawChar(int x, int y, std::uint8_t character) override {
        draws.push_back({x, y, static_cast<char>(character), colour.value()});
    }
};

constexpr InfoColour Y = InfoColour::Yellow;
constexpr InfoColour M = InfoColour::Maroon;
constexpr InfoColour K = InfoColour::Black;
constexpr InfoColour N = InfoColour::Navy;
// A and B are the first two tests.
constexpr int A = FirstTest;
constexpr int B = FirstTest + 1;

// Pads to 40 characters, the width of every found title; s must not be longer than 40.
std::string pad40(const std::string& s) {
    return s + std::string(40 - s.size(), ' ');
}

class TestInfoTest : public ::testing::Test {
  protected:
    void load(const std::string& bytes) { info_ = TestInfo(bytes); }
    std::vector<Draw> drawn(int test) const {
        RecordingPainter painter;
        info_.draw(static_cast<std::uint8_t>(test), painter);
        return painter.draws;
    }
    // 1-based position of the n-th occurrence of a text in a file's bytes.
    static std::size_t positionOf(const std::string& bytes, const std::string& what, int n = 1) {
        std::size_t at = std::string::npos;
        for (int i = 0; i < n; ++i)
            at = bytes.find(what, at + 1);
        return at + 1;
    }
    TestInfo info_;
};

struct DrawCase {
    const char* name;
    std::string description;
    std::vector<Draw> expected;
};

TEST_F(TestInfoTest, DescriptionsAreDrawnOnTheGridWithTheirColours) {
    // Characters start at 110,62 and step 8 to the right, and CRLF returns to x 110 one row of 16
    // lower. Yellow is the default. The codes 0x02, 0x04 and 0x13 open maroon, black and navy, and
    // any of them met while a colour is open returns to yellow.
    const std::vector<DrawCase> cases = {
        {"colour switching, next line",
         "Ab\x02"
         "cd\x04"
         "e\r\nf",
         {{110, 62, 'A', Y},
          {118, 62, 'b', Y},
          {126, 62, 'c', M},
          {134, 62, 'd', M},
          {142, 62, 'e', Y},
          {110, 78, 'f', Y}}},
        {"each code opens its colour and any code closes it",
         "\x04k\x13m\x02n\x02\x13o\x13p",
         {{110, 62, 'k', K},
          {118, 62, 'm', Y},
          {126, 62, 'n', M},
          {134, 62, 'o', N},
          {142, 62, 'p', Y}}},
        {"CR without LF overwrites the line from its start",
         "abc\rXY",
         {{110, 62, 'a', Y},
          {118, 62, 'b', Y},
          {126, 62, 'c', Y},
          {110, 62, 'X', Y},
          {118, 62, 'Y', Y}}},
        {"LF without CR goes on below at the same x",
         "ab\ncd",
         {{110, 62, 'a', Y}, {118, 62, 'b', Y}, {126, 78, 'c', Y}, {134, 78, 'd', Y}}},
        {"DOS bytes from 126 up are converted",
         "\x9B\x7E\x7F",
         {{110, 62, '\x8A', Y}, {118, 62, '\xA2', Y}, {126, 62, '\x95', Y}}},
        {"other control bytes are ignored",
         "\x01"
         "a\tb\x1B",
         {{110, 62, 'a', Y}, {118, 62, 'b', Y}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry B follows each description to show that no colour or position left by A carries
        // into the next test.
        load(infoEntry(A, "Titulek", c.description) + infoEntry(B, "Dalsi", "z") + "@77\r\n");
        EXPECT_EQ(drawn(A), c.expected);
        EXPECT_EQ(drawn(B), (std::vector<Draw>{{110, 62, 'z', Y}}));
    }
}

TEST_F(TestInfoTest, TitlesAreLetterSpacedAndCut) {
    // A title keeps the first 20 bytes of its line and drops the leading separating space. The
    // rest follow three spaces with a blank between each, so 19 letters fill exactly 40
    // characters. A control byte becomes a blank, and shorter titles are padded to 40.
    const struct {
        const char* name;
        std::string line; // the bytes after the number, up to the CR
        std::string title;
    } cases[] = {
        {"separating space and three letters", " Abc", pad40("   A b c")},
        {"only the first 20 bytes", " abcdefghijklmnopqrstuvwxyz",
         "   a b c d e f g h i j k l m n o p q r s"},
        {"a control byte leaves a space",
         " a\x01"
         "b",
         pad40("   a   b")},
        {"DOS letters are converted", " \x9B", pad40("   \x8A")},
        {"an empty title line", "", pad40("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(infoMarker(A) + c.line + "\r\nPopis\r\n" + infoEntry(B, "Dalsi", "z") + "@77");
        EXPECT_EQ(info_.title(A), c.title);
        EXPECT_EQ(info_.title(B), pad40("   D a l s i"));
    }
}

TEST_F(TestInfoTest, MarkersAreFoundOnlyInIncreasingOrder) {
    // The B marker before A is passed over because A has not been found yet. B's entry is
    // therefore its second marker.
    const std::string file = infoEntry(B, "early", "b0") + infoEntry(A, "first", "a") +
                             infoEntry(B, "second", "b") + "@77";
    load(file);
    EXPECT_EQ(info_.markerPosition(A), positionOf(file, infoMarker(A)));
    EXPECT_EQ(info_.markerPosition(B), positionOf(file, infoMarker(B), 2));
    EXPECT_EQ(info_.title(B), pad40("   s e c o n d"));
    EXPECT_EQ(drawn(B), (std::vector<Draw>{{110, 62, 'b', Y}}));
}

TEST_F(TestInfoTest, AMissingMarkerLeavesTheLaterEntriesEmpty) {
    // With A+1 missing, A+2 is never found although it is present, so its entry stays empty.
    const std::string file = infoEntry(A, "first", "ab") + infoEntry(A + 2, "third", "c") + "@77";
    load(file);
    EXPECT_EQ(info_.markerPosition(A + 1), 0);
    EXPECT_EQ(info_.markerPosition(A + 2), 0);
    EXPECT_EQ(info_.title(A), pad40("   f i r s t"));
    EXPECT_EQ(info_.title(A + 1), "");
    EXPECT_EQ(info_.title(A + 2), "");
    EXPECT_TRUE(drawn(A + 1).empty());
    EXPECT_TRUE(drawn(A + 2).empty());
    // The description of the first entry still ends at the next at sign.
    EXPECT_EQ(drawn(A), (std::vector<Draw>{{110, 62, 'a', Y}, {118, 62, 'b', Y}}));
}

TEST_F(TestInfoTest, MarkerSeventySevenIsTheCeiling) {
    std::string file;
    for (int test = FirstTest; test <= 77; ++test)
        file += infoEntry(test, "t", "d");
    file += infoEntry(77, "again", "d") + infoEntry(78, "beyond", "d") + "@77\r\n";
    load(file);
    EXPECT_EQ(info_.markerPosition(76), positionOf(file, "@76"));
    // Every further marker 77 replaces the entry, the last one included; 78 is not seen.
    EXPECT_EQ(info_.markerPosition(77), positionOf(file, "@77", 3));
    // LastTest's title comes from the loop's entry and is untouched by the later entries.
    EXPECT_EQ(info_.title(LastTest), pad40("   t"));
}

TEST_F(TestInfoTest, AnEmptyDescriptionDrawsNothing) {
    load(infoMarker(A) + " prazdny\r\n" + infoEntry(B, "dalsi", "xy") + "@77");
    EXPECT_TRUE(drawn(A).empty());
    EXPECT_EQ(drawn(B), (std::vector<Draw>{{110, 62, 'x', Y}, {118, 62, 'y', Y}}));
}

TEST_F(TestInfoTest, WithoutTheFinalAtSignTheLastDescriptionEndsWithTheFile) {
    load(infoEntry(A, "prvni", "a") + infoMarker(B) + " posledni\r\nxy\r\n");
    EXPECT_EQ(info_.title(B), pad40("   p o s l e d n i"));
    EXPECT_EQ(drawn(B), (std::vector<Draw>{{110, 62, 'x', Y}, {118, 62, 'y', Y}}));
}

TEST_F(TestInfoTest, NothingIsReadBeyondTheBuffer) {
    // A description that fills the buffer, and a marker whose digits lie past its end.
    std::string file = infoEntry(A, "dlouhy", "");
    // The filler is sized so that the marker's at sign and first digit are the last two bytes of
    // the buffer, and its second digit the one byte past it.
    file += std::string(TestInfoSize - 2 - file.size(), 'y');
    file += infoMarker(B);
    ASSERT_EQ(file.size(), TestInfoSize + 1);
    load(file);
    EXPECT_EQ(info_.markerPosition(B), 0);
    EXPECT_EQ(info_.title(B), "");
    const std::vector<Draw> draws = drawn(A);
    // The description draws every filler byte and stops at the at sign, reading nothing past the
    // buffer.
    EXPECT_EQ(draws.size(), TestInfoSize - 2 - infoEntry(A, "dlouhy", "").size());
    EXPECT_EQ(draws.back().c, 'y');

    // A title line without CR ends at the buffer's end too.
    load(infoMarker(A) + " bez konce");
    EXPECT_EQ(info_.title(A), pad40("   b e z   k o n c e"));
    // A file that ends inside the title line leaves an empty description.
    EXPECT_TRUE(drawn(A).empty());
}

// A default TestInfo has no entries: each title is empty and nothing is drawn.
TEST_F(TestInfoTest, WithoutAFileThereAreNoEntries) {
    for (int test = FirstTest; test <= LastTest; ++test) {
        EXPECT_EQ(info_.title(test), "");
        EXPECT_TRUE(drawn(test).empty());
    }
}

TEST_F(TestInfoTest, ReleasedBufferDrawsNothing) {
    load(infoFileForAllTests());
    // A's description draws as many characters as "Popis " and its number have.
    ASSERT_EQ(drawn(A).size(), ("Popis " + std::to_string(A)).size());
    const std::string title = info_.title(A);
    ASSERT_FALSE(title.empty());
    // Releasing frees only the descriptions, so titles are still given while drawing yields
    // nothing.
    info_.releaseDescriptions();
    EXPECT_TRUE(drawn(A).empty());
    EXPECT_EQ(info_.title(A), title) << "the titles stay";
}

TEST(SetInfoColour, SetsTheFourCodesAndIgnoresOthers) {
    const struct {
        char code;
        std::optional<InfoColour> colour;
    } cases[] = {{'0', K}, {'1', N}, {'4', M}, {'>', Y}, {'2', std::nullopt}, {'x', std::nullopt}};
    for (const auto& c : cases) {
        RecordingPainter painter;
        setInfoColour(c.code, painter);
        EXPECT_EQ(painter.colour, c.colour) << c.code;
    }
}
} // namespace
