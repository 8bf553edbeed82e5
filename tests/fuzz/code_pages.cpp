// Code pages and drive paths. The input is taken as Windows-1250 text, as Kamenicky bytes, as
// UTF-16 text and as a file name of the course data, with drive A mapped to a scratch folder.
#include "support.h"

#include "core/chartable.h"
#include "core/codepage.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Windows-1250 text becomes the same bytes again, less the few codes the page leaves undefined.
void checkCp1250(const std::string& text) {
    const QString decoded = toQString(text);
    FUZZ_CHECK(decoded.size() == static_cast<qsizetype>(text.size()));
    std::string defined;
    for (qsizetype i = 0; i < decoded.size(); ++i)
        if (decoded[i] != QChar::ReplacementCharacter) defined += text[i];
    FUZZ_CHECK(toCp1250(decoded) == defined);
}

// UTF-16 text keeps exactly the characters Windows-1250 can hold.
void checkUnicode(const std::string& bytes) {
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    QString held;
    for (const QChar c : text) {
        unsigned char b = 0;
        if (toCp1250Char(c, b)) held += c;
    }
    const std::string encoded = toCp1250(text);
    FUZZ_CHECK(encoded.size() == static_cast<std::size_t>(held.size()));
    FUZZ_CHECK(toQString(encoded) == held);
}

// Kamenicky bytes: ASCII stays, the rest goes through the table; the letters convert back.
void checkKamenicky(const std::string& bytes) {
    std::string text = bytes;
    convertHighBytes(text);
    std::string info = bytes;
    convertInfoBytes(reinterpret_cast<std::uint8_t*>(info.data()), info.size());
    FUZZ_CHECK(text.size() == bytes.size() && info.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto dos = static_cast<std::uint8_t>(bytes[i]);
        const auto converted = static_cast<std::uint8_t>(text[i]);
        FUZZ_CHECK(converted == (dos < 128 ? dos : convertDosByte(dos)));
        // The information file also converts "~" and 127.
        FUZZ_CHECK(static_cast<std::uint8_t>(info[i]) ==
                   (dos < 126 ? dos : convertDosByte(dos, 126)));
        std::uint8_t back = 0;
        if (dos >= 128 && dos <= 175) FUZZ_CHECK(toDosByte(converted, back) && back == dos);
        // Whatever a Windows-1250 byte is written as, reads back as that byte.
        if (toDosByte(dos, back)) FUZZ_CHECK(convertDosByte(back) == dos);
    }
}

// The last part of a path, after its last slash.
QString lastPart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

void checkHostPath(const std::string& name) {
    const QString path = hostPath(name);
    // A leading colon would make the path one of Qt's resources instead of a file.
    FUZZ_CHECK(!path.contains(u'\\') && !path.startsWith(u':'));
    // Windows drops trailing dots of a file name; "." and ".." are not file names.
    const QString last = lastPart(path);
    FUZZ_CHECK(!last.endsWith(u'.') || last == QStringLiteral(".") || last == QStringLiteral(".."));
    const char letter = name.empty() ? 0 : name[0];
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'));
    if (drive) {
        const QString folder = driveFolder(letter);
        if (folder.isEmpty())
            FUZZ_CHECK(path.isEmpty());
        else
            FUZZ_CHECK(path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
    } else {
        // Without a drive the name stays as it is, but for its slashes and trailing dots (and
        // "./" before a colon).
        QString plain = QString::fromUtf8(name).replace(u'\\', u'/');
        if (plain.startsWith(u':')) plain.prepend(QStringLiteral("./"));
        FUZZ_CHECK(plain.startsWith(path));
        FUZZ_CHECK(plain.mid(path.size()).count(u'.') == plain.size() - path.size());
    }
}

// The name with the case of every letter turned, one character for one.
QString otherCase(const QString& name) {
    QString out = name;
    for (QChar& c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

// A file of drive A whose name differs in letter case from the one asked for is found.
void checkCaseFallback(const std::string& rest, const QString& folder) {
    const std::string name = "a:\\" + rest;
    const QString path = hostPath(name);
    const QString relative = path.mid(folder.size() + 1);
    // Names that leave the folder would search folders that are not the fuzzer's own.
    if (relative.split(u'/').contains(QStringLiteral(".."))) return;
    const QString stored = otherCase(lastPart(path));
    const bool storable = !relative.contains(u'/') && !stored.isEmpty() && stored != "." &&
                          !stored.contains(QChar(0)) && stored.toLocal8Bit().size() <= 255;
    if (storable) {
        QFile file(folder + u'/' + stored);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    }
    const QString found = existingHostPath(name);
    if (storable) {
        FUZZ_CHECK(found == folder + u'/' + stored);
        FUZZ_CHECK(fileExists(name));
    } else {
        FUZZ_CHECK(found == path);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkCp1250(bytes);
    checkUnicode(bytes);
    checkKamenicky(bytes);

    const ScratchDir drive;
    checkHostPath(bytes);
    checkHostPath("a:" + bytes);
    checkCaseFallback(bytes, drive.path());
    return 0;
}
