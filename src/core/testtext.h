// The test text: the file "Test" + N of the working directory, in the Kamenicky code page,
// CR LF lines, the paragraph ended by "&" (a space may stand for Enter at a line end) or
// "~" (every line end is typed with Enter).
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The longest test file, as stored.
inline constexpr std::size_t TestTextSize = 31000;
inline constexpr int MaxLineLength = 64;

std::string testFileName(int testNumber);

// Result of checking a test file's bytes before they are used.
struct TestTextCheck {
    bool ok = true;
    QString problem; // what is wrong, in Czech, naming the line
};

// Checks a test file's bytes as stored: size, line lengths, line ends, untypeable bytes
// and an end marker inside a line. LF line ends are read as CR LF.
TestTextCheck checkTestTextBytes(const std::string& bytes);

// The paragraph the student copies, converted to Windows-1250.
struct TestParagraph {
    std::vector<std::string> lines; // each ends with its CR; the LF is not part of it
    std::uint16_t strokes = 0;      // nominal keystrokes of the lines, line ends included
    bool hardLineEnds = false;      // "~": every line end must be typed with Enter
};

// The paragraph of a test file's bytes as stored, which must have passed the check: the
// lines up to the first end marker, or to the end of the file when it has none.
TestParagraph readTestParagraph(const std::string& bytes);
