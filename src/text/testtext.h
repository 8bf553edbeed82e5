// The test text: the file "Test" + N of the working directory, in the Kamenicky code page,
// CR LF lines, the paragraph ended by "&" (a space may stand for Enter at a line end) or
// "~" (every line end is typed with Enter).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>

// The longest test file, as stored.
inline constexpr std::size_t TestTextSize = 31000;
inline constexpr int MaxLineLength = 64;

// The loaded and converted text. Never cleared between tests: a shorter file leaves the
// old tail beyond its end marker, which nothing reads.
// Twice the file's size: a file saved with LF line ends gets a CR before every LF.
inline std::array<std::uint8_t, 2 * TestTextSize> TestText{};
// Bytes the last load delivered; a paragraph without a marker ends there.
inline std::size_t TestTextLength = 0;

// Paragraph figures, indexed 1-10; only paragraph 1 is used. Positions count from 1.
inline std::array<std::uint16_t, 11> ParagraphStart{};
inline std::array<std::uint16_t, 11> ParagraphLines{};
inline std::array<std::uint16_t, 11> ParagraphStrokes{};
inline std::array<std::uint8_t, 11> ParagraphHardBreaks{};

// Byte of TestText at a 1-based position.
inline std::uint8_t TestTextAt(std::size_t position) {
    return TestText[position - 1];
}

std::string TestFileName(int testNumber);

// Result of checking a test file's bytes before they are used.
struct TestTextCheck {
    bool ok = true;
    QString problem; // what is wrong, in Czech, naming the line
};

// Checks a test file's bytes as stored: size, line lengths, line ends, untypeable bytes
// and an end marker inside a line. LF line ends are read as CR LF.
TestTextCheck CheckTestTextBytes(const std::string& bytes);

// Loads "Test" + testNumber into TestText and converts it. A file that is missing,
// unreadable or that breaks the rules of a test text is refused: the message is shown
// and false returned; TestText then holds what it held before.
bool LoadTestText(int testNumber);
void ScanParagraph();

void ResetTestText();
