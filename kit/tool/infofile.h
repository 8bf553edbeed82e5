// The test information file ("pomtest1.w", "pomtest2.w") from courseN/info.txt: for each
// test a marker line "@NN" + title, then the description, in the Kamenicky code page with
// CR LF line ends. Highlighted words {m:...}, {k:...}, {n:...} are enclosed in the colour
// bytes 2 (maroon), 4 (black) and 19 (navy).
#pragma once

#include "tool/source.h"

#include <string>

inline constexpr int MaxTitleLength = 20; // with the space before the title
inline constexpr int MaxDescriptionLines = 22;
inline constexpr int MaxDescriptionWidth = 62;
// Written after the last entry so that an at sign closes the last description.
inline constexpr const char* InfoEndMarker = "@77";

// Builds the file for tests firstTest..lastTest; every one needs an entry.
bool buildInfoFile(const SourceFile& source, int firstTest, int lastTest, std::string& bytes,
                   Problems& problems);
