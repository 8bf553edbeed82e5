/*
 * Reads kit sources as UTF-8 lines and converts text to DOS bytes through CP1250. Also provides
 * small helpers for messages and comment lines.
 */
#include "tool/source.h"

#include "core/chartable.h"
#include "core/codepage.h"

#include <QFile>
#include <QStringDecoder>

bool readSource(const QString& path, SourceFile& source, Problems& problems) {
    // Reset first, so a failed read leaves only the path and no lines from an earlier file.
    source = SourceFile{path, {}};
    QFile file(path);
    if (!file.exists()) {
        source.problem(problems, 0, QStringLiteral("soubor chybí"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        source.problem(problems, 0,
                       QStringLiteral("soubor nelze přečíst: %1").arg(file.errorString()));
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        source.problem(problems, 0, QStringLiteral("soubor není v kódování UTF-8"));
        return false;
    }
    // LF and CR LF sources give the same lines: "a\r\nb\r\n" splits into a, b and an empty last
    // entry that is dropped, then each CR is chopped.
    source.lines = text.split(u'\n');
    if (!source.lines.isEmpty() && source.lines.last().isEmpty()) source.lines.removeLast();
    for (QString& line : source.lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return true;
}

// Converts each QChar to exactly one byte, so dos[i] belongs to text[i]. On failure, dos holds
// only the bytes before the bad character.
bool toKamenicky(const QString& text, std::string& dos, QChar& bad) {
    dos.clear();
    dos.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        unsigned char cp1250 = 0;
        std::uint8_t b = 0;
        if (!toCp1250Char(c, cp1250) || !toDosByte(cp1250, b)) {
            bad = c;
            return false;
        }
        dos.push_back(static_cast<char>(b));
    }
    return true;
}

QString nameOfChar(QChar c) {
    // Example: 'x' is 0x78, giving "0078".
    const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("„%1“ (U+%2)").arg(c).arg(code);
}

bool isComment(const QString& line) {
    return line.startsWith(u'#');
}
