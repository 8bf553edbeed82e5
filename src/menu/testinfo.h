// The test information file: one entry per test, a marker line "@NN title" followed by the
// description, whose control bytes 2, 4 and 19 switch the highlight colour. The menu reads
// the file once, indexes the entries, builds the letter-spaced titles and draws the
// description of the highlighted test on an 8 x 16 grid.
#pragma once

#include "core/edition.h"

#include <QColor>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t TestInfoSize = 36000;
// Markers are indexed up to this number; a further marker 77 overwrites its entry.
inline constexpr int InfoMarkerCeiling = 77;
inline constexpr int TitleLength = 40;
inline const char* const TestInfoFileName = CourseEdition == 2 ? "pomtest2.w" : "pomtest1.w";
// Where the description grid starts on the menu window.
inline constexpr int InfoLeft = 110;
inline constexpr int InfoTop = 62;
inline constexpr int InfoCellWidth = 8;
inline constexpr int InfoCellHeight = 16;

// The file after conversion, zero bytes after its end; empty while not allocated.
inline std::vector<std::uint8_t> TestInfoBuffer;
// Position (from 1) of the at sign of marker n; 0 when marker n was not found.
inline std::array<std::uint16_t, InfoMarkerCeiling + 1> TestInfoIndex{};
// Letter-spaced titles by test number: 40 characters, or empty without a marker.
inline std::array<std::string, LastTest + 1> TestTitles;
inline std::uint8_t InfoTestNumber = 0;

// What the description is drawn on; the menu paints its window, tests record the calls.
class InfoPainter {
  public:
    virtual ~InfoPainter() = default;
    virtual void setColour(const QColor& colour) = 0;
    // One cp1250 character in the cell whose top left corner is (x, y), on the olive
    // background, so that a character written over another replaces it.
    virtual void drawChar(int x, int y, std::uint8_t character) = 0;
};

// Allocates the buffer, reads the file into it, converts it and fills TestInfoIndex. A file
// that cannot be read leaves the buffer empty of entries and is reported once, naming it;
// a file longer than the buffer is cut to it, with a message.
bool LoadTestInfo();
// The conversion and marker scan of LoadTestInfo, on the bytes already in the buffer.
void IndexTestInfo();
void BuildTestTitles();
// Draws the description of test n. An entry that cannot be found draws nothing.
void DrawTestInfo(std::uint8_t n, InfoPainter& painter);
// "0" black, "1" navy, "4" maroon, ">" yellow; any other code leaves the colour as it is.
void SetInfoColour(char code, InfoPainter& painter);

void ReleaseTestInfo();
void ResetTestInfo();
