// How a file's end is mended before new data is appended to it.
#pragma once

#include <cstddef>
#include <string>

// The bytes to keep, then the bytes to add before the data.
struct TailRepair {
    std::size_t keep = 0;
    std::string add;
};
