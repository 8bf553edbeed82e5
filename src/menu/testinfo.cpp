#include "menu/testinfo.h"

#include "platform/files.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "core/chartable.h"

#include <algorithm>

namespace {
constexpr std::uint8_t AtSign = '@';

// Byte at a position counted from 1; -1 outside the buffer, which matches nothing.
int infoByte(std::size_t p) {
    return p >= 1 && p <= TestInfoBuffer.size() ? TestInfoBuffer[p - 1] : -1;
}

// The key of entry n: the at sign and n as two digits.
bool markerAt(std::size_t p, int n) {
    return infoByte(p) == AtSign && infoByte(p + 1) == '0' + n / 10 &&
           infoByte(p + 2) == '0' + n % 10;
}
} // namespace

bool LoadTestInfo() {
    TestInfoBuffer.assign(TestInfoSize, 0);
    TestInfoIndex.fill(0);
    std::string bytes;
    int error = 0;
    if (!readFileBytes(TestInfoFileName, bytes, error, TestInfoSize)) {
        reportIoError(error, QStringLiteral("Soubor %1 s popisy testů nelze přečíst. "
                                            "Nabídka testů bude bez popisů.")
                                 .arg(hostPath(TestInfoFileName)));
        return false;
    }
    if (bytes.size() > TestInfoSize) {
        // The entries beyond the buffer cannot be shown; the first ones still can.
        showMessage(QStringLiteral("Soubor %1 s popisy testů je delší než %2 bajtů. "
                                   "Použije se jen jeho začátek.")
                        .arg(hostPath(TestInfoFileName))
                        .arg(TestInfoSize),
                    QStringLiteral("Hlášení"), MsgIcon::Warning);
        bytes.resize(TestInfoSize);
    }
    std::copy(bytes.begin(), bytes.end(), TestInfoBuffer.begin());
    IndexTestInfo();
    return true;
}

void IndexTestInfo() {
    TestInfoIndex.fill(0);
    int expected = FirstTest;
    for (std::size_t p = 1; p <= TestInfoBuffer.size(); ++p) {
        std::uint8_t& b = TestInfoBuffer[p - 1];
        // From 126 up, so that "~" and 127 become letters here, unlike in test texts.
        b = ConvertDosByte(b, 126);
        // Markers are taken only in increasing order: a missing one stops the indexing.
        if (markerAt(p, expected)) {
            TestInfoIndex[expected] = static_cast<std::uint16_t>(p);
            if (expected < InfoMarkerCeiling) ++expected;
        }
    }
}

void BuildTestTitles() {
    for (std::string& title : TestTitles)
        title.clear();
    int expected = FirstTest;
    for (std::size_t p = 1; expected <= LastTest && p <= TestInfoBuffer.size(); ++p) {
        if (!markerAt(p, expected)) continue;
        // Letter-spaced: the byte after the number goes to position 2, the next to 4 ...
        std::string title(TitleLength, ' ');
        p += 2;
        for (int column = 2;; column += 2) {
            const int b = infoByte(++p);
            if (b < 0 || b == '\r') break;
            if (b >= 32 && column <= TitleLength) title[column - 1] = static_cast<char>(b);
        }
        TestTitles[expected] = title;
        ++expected;
    }
}

void SetInfoColour(char code, InfoPainter& painter) {
    switch (code) {
    case '0':
        painter.setColour(Colors::Black);
        break;
    case '1':
        painter.setColour(Colors::Navy);
        break;
    case '4':
        painter.setColour(Colors::Maroon);
        break;
    case '>':
        painter.setColour(Colors::Yellow);
        break;
    default:
        break;
    }
}

void DrawTestInfo(std::uint8_t n, InfoPainter& painter) {
    InfoTestNumber = n;
    SetInfoColour('>', painter);
    if (n > InfoMarkerCeiling || TestInfoIndex[n] == 0) return;
    std::size_t p = TestInfoIndex[n];
    while (!markerAt(p, n))
        if (infoByte(++p) < 0) return;
    // Past the marker line and its CR LF to the first description byte.
    p += 2;
    while (infoByte(p) != '\r')
        if (infoByte(++p) < 0) return;
    p += 2;
    // An empty description draws nothing, rather than the next entry in this one's place.
    if (infoByte(p) < 0 || infoByte(p) == AtSign) return;

    bool highlight = false;
    int x = 0;
    int y = 0;
    for (int b = infoByte(p); b >= 0 && b != AtSign; b = infoByte(++p)) {
        if (b >= 32) {
            painter.drawChar(InfoLeft + x, InfoTop + y, static_cast<std::uint8_t>(b));
            x += InfoCellWidth;
        } else if (b == 2 || b == 4 || b == 19) {
            // Any of the three codes ends a highlight, whichever opened it.
            SetInfoColour(highlight ? '>' : b == 2 ? '4' : b == 4 ? '0' : '1', painter);
            highlight = !highlight;
        } else if (b == '\n') {
            y += InfoCellHeight;
        } else if (b == '\r') {
            x = 0;
        }
    }
}

void ReleaseTestInfo() {
    std::vector<std::uint8_t>().swap(TestInfoBuffer);
}

void ResetTestInfo() {
    ReleaseTestInfo();
    TestInfoIndex.fill(0);
    for (std::string& title : TestTitles)
        title.clear();
    InfoTestNumber = 0;
}
