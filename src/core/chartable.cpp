#include "core/chartable.h"

#include <initializer_list>

namespace {
constexpr std::array<std::uint8_t, 352> buildTable() {
    std::array<std::uint8_t, 352> t{};
    auto weigh = [&t](std::initializer_list<int> codes, std::uint8_t w) {
        for (int c : codes)
            t[c] = w;
    };
    auto weighRange = [&t](int first, int last, std::uint8_t w) {
        for (int c = first; c <= last; ++c)
            t[c] = w;
    };
    // Weight 1: CR, space, ) + , - . =, small letters and the Czech small letters.
    weigh({13, 32, 41, 43, 44, 45, 46, 61}, 1);
    weighRange('a', 'z', 1);
    weigh({154, 158, 160, 167, 225, 232, 233, 236, 237, 248, 249, 250, 253}, 1);
    // Weight 2: shifted signs, digits, capitals, ˇ ˘ and ó.
    weigh({33, 34, 37, 40, 47, 58, 63, 95, 161, 162, 243}, 2);
    weighRange('0', '9', 2);
    weighRange('A', 'Z', 2);
    // Weight 3: ť, capitals with an acute, ĺ, ď, ň.
    weigh({157, 193, 201, 205, 211, 218, 221, 229, 239, 242}, 3);
    // Weight 4: capitals with a caron or ring, Ô.
    weigh({138, 141, 142, 200, 204, 207, 210, 212, 216, 217}, 4);

    // Kamenicky to Windows-1250, DOS codes 126-175.
    constexpr std::uint8_t Letters[] = {
        162, 149,                                                    // 126, 127
        200, 252, 233, 239, 228, 207, 141, 232, 236, 204, 197, 205,  // 128-139
        190, 229, 196, 193, 201, 158, 142, 244, 246, 211, 249, 218,  // 140-151
        253, 214, 220, 138, 188, 221, 216, 157, 225, 237, 243, 250,  // 152-163
        242, 210, 217, 212, 154, 248, 224, 192, 159, 167, 171, 187}; // 164-175
    for (int i = 0; i < 50; ++i)
        t[126 + 130 + i] = Letters[i];
    // Block graphics are flattened to "_" and the bullet.
    for (int b = 176; b <= 178; ++b)
        t[b + 130] = 95;
    t[179 + 130] = 149;
    t[180 + 130] = 166;
    t[181 + 130] = 193;
    for (int b = 182; b <= 218; ++b)
        t[b + 130] = 149;
    t[219 + 130] = 141;
    t[220 + 130] = 64;
    t[221 + 130] = 0;
    return t;
}
} // namespace

const std::array<std::uint8_t, 352> CharTable = buildTable();

std::uint8_t convertDosByte(std::uint8_t b, std::uint8_t from) {
    if (b < from) return b;
    return b <= 221 ? CharTable[b + 130] : UnmappedDosByte;
}

void convertHighBytes(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        data[i] = convertDosByte(data[i]);
}

void convertHighBytes(std::string& text) {
    convertHighBytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
}

void convertInfoBytes(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        data[i] = convertDosByte(data[i], 126);
}

bool toDosByte(std::uint8_t cp1250, std::uint8_t& dos) {
    if (cp1250 < 126) {
        dos = cp1250;
        return true;
    }
    // Only the letters and signs of DOS 128-175 convert back one to one.
    for (int b = 128; b <= 175; ++b) {
        if (CharTable[b + 130] == cp1250) {
            dos = static_cast<std::uint8_t>(b);
            return true;
        }
    }
    return false;
}
