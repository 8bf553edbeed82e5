// The workstation files: the settings file "psani.dll" from common/settings.txt and the
// bell schedule "zvoneni" from common/zvoneni.txt.
#pragma once

#include "tool/source.h"

#include <string>

inline constexpr std::size_t SettingsFileSize = 1027;
// The schedule holds at most 30 numbers, the closing 2400 included.
inline constexpr int MaxBellTimes = 29;

// settings.txt: the lines "template shown|hidden" and "sound on|off".
bool buildSettingsFile(const SourceFile& source, std::string& bytes, Problems& problems);
// zvoneni.txt: one bell time "H:MM" per line, ascending, optionally followed by a note.
// The file gets hours x 100 + minutes per line and the closing 2400.
bool buildBellSchedule(const SourceFile& source, std::string& bytes, Problems& problems);
