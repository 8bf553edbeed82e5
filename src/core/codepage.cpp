#include "core/codepage.h"

#include <array>

namespace {
// The upper half of Windows-1250, bytes 0x80-0xFF. The five bytes the code page leaves
// undefined (81, 83, 88, 90, 98) stand for the C1 control of the same number, as Windows
// reads them, so that every byte of a course file comes back unchanged when written again.
// A fixed table: building it from a codec at start-up would load the ICU data.
constexpr std::array<char16_t, 128> Upper = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0083', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // 80
    u'\u0088', u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179', // 88
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // 90
    u'\u0098', u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A', // 98
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7', // A0
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B', // A8
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7', // B0
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C', // B8
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7', // C0
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E', // C8
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7', // D0
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF', // D8
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7', // E0
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F', // E8
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7', // F0
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9', // F8
};
} // namespace

QString toQString(std::string_view cp1250) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1250.size()));
    for (const char ch : cp1250) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b < 128 ? QChar(b) : QChar(Upper[b - 128]));
    }
    return out;
}

bool toCp1250Char(QChar c, unsigned char& out) {
    const char16_t u = c.unicode();
    if (u < 128) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    for (int i = 0; i < 128; ++i) {
        if (Upper[i] == u) {
            out = static_cast<unsigned char>(128 + i);
            return true;
        }
    }
    return false;
}

std::string toCp1250(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        unsigned char b;
        if (toCp1250Char(c, b)) out.push_back(static_cast<char>(b));
    }
    return out;
}
