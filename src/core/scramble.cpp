/*
 * XORs every byte with one key, so applying it twice restores the text.
 */
#include "core/scramble.h"

std::string scrambleTextKey(const std::string& text, std::uint8_t key) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
    return out;
}
