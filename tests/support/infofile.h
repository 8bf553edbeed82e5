// Test information files built for tests, from markers and descriptions.
#pragma once

#include "core/edition.h"

#include <cstdio>
#include <string>

// "@NN" for test N (a leading zero below 10).
inline std::string infoMarker(int test) {
    char marker[8];
    std::snprintf(marker, sizeof marker, "@%02d", test);
    return marker;
}

// A marker line and a description, CR LF line ends.
inline std::string infoEntry(int test, const std::string& title, const std::string& description) {
    return infoMarker(test) + " " + title + "\r\n" + description + "\r\n";
}

// Every test of the edition with the title "T" + N and the description "Popis N", then the
// at sign that ends the last description.
inline std::string infoFileForAllTests() {
    std::string file;
    for (int test = FirstTest; test <= LastTest; ++test)
        file += infoEntry(test, "T" + std::to_string(test), "Popis " + std::to_string(test));
    return file + "@77\r\n";
}
