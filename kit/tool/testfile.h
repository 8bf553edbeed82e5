// Test texts: the source courseN/tests/TestN.txt becomes the file "TestN" of the working
// directory, in the Kamenicky code page with CR LF lines and the line-end rule ("&" or
// "~") right after the last CR LF.
#pragma once

#include "tool/source.h"

#include <string>

// Builds the file's bytes; false with the problems (each naming its line) otherwise.
bool buildTestFile(const SourceFile& source, std::string& bytes, Problems& problems);
// Nominal keystrokes of a built test file, counted as the typing screen counts them.
int nominalStrokes(const std::string& testBytes);
// The text a dictation reads: the typed lines, without the line-end rule.
QString typedText(const SourceFile& source);
