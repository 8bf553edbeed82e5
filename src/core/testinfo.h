// The test information file: one entry per test, a marker line "@NN title" followed by the
// description, whose control bytes 2, 4 and 19 switch the highlight colour. The entries are
// indexed once, the letter-spaced titles built, and the description of the highlighted test
// is drawn on an 8 x 16 grid.
#pragma once

#include "core/edition.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t TestInfoSize = 36000;
// Markers are indexed up to this number; a further marker 77 overwrites its entry.
inline constexpr int InfoMarkerCeiling = 77;
inline constexpr int TitleLength = 40;
inline constexpr const char* TestInfoFileName = ThisCourse.infoFile;
// Where the description grid starts on the menu window.
inline constexpr int InfoLeft = 110;
inline constexpr int InfoTop = 62;
inline constexpr int InfoCellWidth = 8;
inline constexpr int InfoCellHeight = 16;

// The colours a description is written in.
enum class InfoColour { Black, Navy, Maroon, Yellow };

// What the description is drawn on; the menu paints its window, tests record the calls.
class InfoPainter {
  public:
    virtual ~InfoPainter() = default;
    virtual void setColour(InfoColour colour) = 0;
    // One cp1250 character in the cell whose top left corner is (x, y), on the olive
    // background, so that a character written over another replaces it.
    virtual void drawChar(int x, int y, std::uint8_t character) = 0;
};

class TestInfo {
  public:
    // No file: no titles and no descriptions.
    TestInfo() = default;
    // The file's bytes as stored; past TestInfoSize they are not read.
    explicit TestInfo(const std::string& bytes);

    // Position (from 1) of the at sign of marker n; 0 when marker n was not found.
    std::uint16_t markerPosition(int n) const { return index_[n]; }
    // The letter-spaced title of a test: 40 characters, or empty without a marker.
    const std::string& title(int test) const { return titles_[test]; }
    // The file after conversion, zero bytes after its end.
    const std::vector<std::uint8_t>& text() const { return buffer_; }

    // Draws the description of test n. An entry that cannot be found draws nothing.
    void draw(std::uint8_t n, InfoPainter& painter) const;
    // Frees the descriptions once no more are drawn; the titles stay.
    void releaseDescriptions();

  private:
    void index();
    void buildTitles();
    int byteAt(std::size_t position) const;
    bool markerAt(std::size_t position, int n) const;

    std::vector<std::uint8_t> buffer_;
    std::array<std::uint16_t, InfoMarkerCeiling + 1> index_{};
    std::array<std::string, LastTest + 1> titles_;
};

// "0" black, "1" navy, "4" maroon, ">" yellow; any other code leaves the colour as it is.
void setInfoColour(char code, InfoPainter& painter);
