// Student-file content for tests of the core and of the file loading alike.
#pragma once

#include "core/scramble.h"

#include <cstdio>
#include <string>

// One scrambled two-line record of a test, as the result log writes it.
inline std::string scrambledRecord(int test) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", test);
    return scrambleText("07122026") + "\r\n" +
           scrambleText(std::string(number) + "0945003000.2001471.501.00") + "\r\n";
}
