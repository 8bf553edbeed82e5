#include "core/testinfo.h"

#include "core/chartable.h"

#include <algorithm>

namespace {
constexpr std::uint8_t AtSign = '@';
} // namespace

TestInfo::TestInfo(const std::string& bytes) : buffer_(TestInfoSize, 0) {
    std::copy_n(bytes.begin(), std::min(bytes.size(), TestInfoSize), buffer_.begin());
    index();
    buildTitles();
}

// Byte at a position counted from 1; -1 outside the buffer, which matches nothing.
int TestInfo::byteAt(std::size_t p) const {
    return p >= 1 && p <= buffer_.size() ? buffer_[p - 1] : -1;
}

// The key of entry n: the at sign and n as two digits.
bool TestInfo::markerAt(std::size_t p, int n) const {
    return byteAt(p) == AtSign && byteAt(p + 1) == '0' + n / 10 && byteAt(p + 2) == '0' + n % 10;
}

void TestInfo::index() {
    int expected = FirstTest;
    for (std::size_t p = 1; p <= buffer_.size(); ++p) {
        std::uint8_t& b = buffer_[p - 1];
        // From 126 up, so that "~" and 127 become letters here, unlike in test texts.
        b = convertDosByte(b, 126);
        // Markers are taken only in increasing order: a missing one stops the indexing.
        if (markerAt(p, expected)) {
            index_[expected] = static_cast<std::uint16_t>(p);
            if (expected < InfoMarkerCeiling) ++expected;
        }
    }
}

void TestInfo::buildTitles() {
    int expected = FirstTest;
    for (std::size_t p = 1; expected <= LastTest && p <= buffer_.size(); ++p) {
        if (!markerAt(p, expected)) continue;
        // Letter-spaced: the byte after the number goes to position 2, the next to 4 ...
        std::string title(TitleLength, ' ');
        p += 2;
        for (int column = 2;; column += 2) {
            const int b = byteAt(++p);
            if (b < 0 || b == '\r') break;
            if (b >= 32 && column <= TitleLength) title[column - 1] = static_cast<char>(b);
        }
        titles_[expected] = title;
        ++expected;
    }
}

void setInfoColour(char code, InfoPainter& painter) {
    switch (code) {
    case '0':
        painter.setColour(InfoColour::Black);
        break;
    case '1':
        painter.setColour(InfoColour::Navy);
        break;
    case '4':
        painter.setColour(InfoColour::Maroon);
        break;
    case '>':
        painter.setColour(InfoColour::Yellow);
        break;
    default:
        break;
    }
}

void TestInfo::draw(std::uint8_t n, InfoPainter& painter) const {
    setInfoColour('>', painter);
    if (n > InfoMarkerCeiling || index_[n] == 0) return;
    std::size_t p = index_[n];
    while (!markerAt(p, n))
        if (byteAt(++p) < 0) return;
    // Past the marker line and its CR LF to the first description byte.
    p += 2;
    while (byteAt(p) != '\r')
        if (byteAt(++p) < 0) return;
    p += 2;
    // An empty description draws nothing, rather than the next entry in this one's place.
    if (byteAt(p) < 0 || byteAt(p) == AtSign) return;

    bool highlight = false;
    int x = 0;
    int y = 0;
    for (int b = byteAt(p); b >= 0 && b != AtSign; b = byteAt(++p)) {
        if (b >= 32) {
            painter.drawChar(InfoLeft + x, InfoTop + y, static_cast<std::uint8_t>(b));
            x += InfoCellWidth;
        } else if (b == 2 || b == 4 || b == 19) {
            // Any of the three codes ends a highlight, whichever opened it.
            setInfoColour(highlight ? '>' : b == 2 ? '4' : b == 4 ? '0' : '1', painter);
            highlight = !highlight;
        } else if (b == '\n') {
            y += InfoCellHeight;
        } else if (b == '\r') {
            x = 0;
        }
    }
}

void TestInfo::releaseDescriptions() {
    std::vector<std::uint8_t>().swap(buffer_);
}
