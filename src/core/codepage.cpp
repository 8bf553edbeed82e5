#include "core/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {
// The upper half of Windows-1250, built once from Qt's codec so that decoding and
// encoding use one table. Bytes the code page leaves undefined decode to U+FFFD.
struct Cp1250Table {
    std::array<char16_t, 128> upper{};
    Cp1250Table() {
        QStringDecoder decoder("windows-1250");
        for (int b = 128; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            upper[b - 128] = s.size() == 1 ? s.at(0).unicode() : u'\uFFFD';
        }
    }
};

const Cp1250Table& table() {
    static const Cp1250Table t;
    return t;
}
} // namespace

QString toQString(std::string_view cp1250) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1250.size()));
    for (const char ch : cp1250) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b < 128 ? QChar(b) : QChar(table().upper[b - 128]));
    }
    return out;
}

bool toCp1250Char(QChar c, unsigned char& out) {
    const char16_t u = c.unicode();
    if (u < 128) {
        out = static_cast<unsigned char>(u);
        return true;
    }
    if (u == u'\uFFFD') return false;
    const auto& upper = table().upper;
    for (int i = 0; i < 128; ++i) {
        if (upper[i] == u) {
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
