// Reading the test information file for the menu.
#pragma once

#include "core/testinfo.h"

#include <optional>

// Reads and indexes the file. A file that cannot be read gives nothing and is reported once,
// naming it; a file longer than TestInfoSize is cut to it, with a message.
std::optional<TestInfo> loadTestInfo();
