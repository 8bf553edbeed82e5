/*
 * Checks the Windows-1250 conversion. toCp1250 and toQString must map one character to one byte
 * and back, and the program's table is compared with iconv for every byte and every UTF-16 unit.
 */
#include "core/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <string>

TEST(Encoding, Cp1250RoundTripOfCzechText) {
    const QString czech = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy ŤĎŇÓ ×¶…ˇ");
    const std::string bytes = toCp1250(czech);
    // There is one byte per character, including the punctuation signs at the end of the sample.
    EXPECT_EQ(static_cast<int>(bytes.size()), czech.size());
    EXPECT_EQ(toQString(bytes), czech);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString(QChar(0xD7)))[0]), 0xD7);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("¶"))[0]), 182);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("…"))[0]), 133);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("ˇ"))[0]), 161);
}

TEST(Encoding, CharactersOutsideTheCodePageAreDropped) {
    // € is in the code page at 0x80; characters outside it, like ж, vanish without any
    // replacement.
    EXPECT_EQ(toCp1250(QString::fromUtf8("a€b")), std::string("a\x80"
                                                              "b"));
    EXPECT_EQ(toCp1250(QString::fromUtf8("aжb")), "ab");
    unsigned char b = 0;
    EXPECT_FALSE(toCp1250Char(QChar(0x416), b));
}

namespace {
// The C library's own Windows-1250 converter, to check the program's table against.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts the bytes whole; false when the converter refuses them.
    bool convert(std::string in, std::string& out) {
        // Resets the converter's shift state so that one failed call does not affect the next.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // 16 bytes is ample for one character; the resize below drops the unused tail.
        out.assign(16, '\0');
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        out.resize(out.size() - outLeft);
        // An input that is only partly read counts as refused.
        return inLeft == 0;
    }

  private:
    iconv_t cd_;
};

std::string utf16(char16_t u) {
    // Puts the low byte first, as UTF-16LE requires.
    return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// The bytes Windows-1250 leaves undefined; they stand for the C1 control of the same number.
bool undefinedByte(int b) {
    return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}
} // namespace

TEST(Encoding, Cp1250TableAgreesWithTheCLibraryForEveryByte) {
    Iconv decoder("UTF-16LE", "CP1250");
    ASSERT_TRUE(decoder.opened());
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QString decoded = toQString(std::string(1, static_cast<char>(b)));
        // Each byte must decode to exactly one character.
        ASSERT_EQ(decoded.size(), 1);
        std::string expected;
        if (undefinedByte(b)) {
            EXPECT_FALSE(decoder.convert(std::string(1, static_cast<char>(b)), expected));
            // iconv refuses these five bytes, while the program's table decodes each one to the
            // code point of the same number.
            EXPECT_EQ(decoded.at(0).unicode(), b);
        } else {
            ASSERT_TRUE(decoder.convert(std::string(1, static_cast<char>(b)), expected));
            EXPECT_EQ(utf16(decoded.at(0).unicode()), expected);
        }
        unsigned char back = 0;
        // Encoding the decoded character must give back its byte, so the 256 bytes and their
        // characters map one to one.
        EXPECT_TRUE(toCp1250Char(decoded.at(0), back));
        EXPECT_EQ(back, b);
    }
}

TEST(Encoding, Cp1250EncodesExactlyTheCharactersTheCLibraryDoes) {
    Iconv encoder("CP1250", "UTF-16LE");
    ASSERT_TRUE(encoder.opened());
    for (int u = 0; u < 0x10000; ++u) {
        // Surrogate halves are skipped because iconv refuses a lone half.
        if (u >= 0xD800 && u < 0xE000) continue; // halves of a surrogate pair
        const auto c = static_cast<char16_t>(u);
        unsigned char byte = 0;
        const bool encoded = toCp1250Char(QChar(c), byte);
        std::string expected;
        // Here u is a code point: the five C1 controls must encode to their own number, which
        // iconv does not do.
        if (undefinedByte(u)) {
            ASSERT_TRUE(encoded) << std::hex << u;
            EXPECT_EQ(byte, u);
        } else if (encoder.convert(utf16(c), expected)) {
            ASSERT_TRUE(encoded) << std::hex << u;
            EXPECT_EQ(std::string(1, static_cast<char>(byte)), expected) << std::hex << u;
        } else {
            // Any other character that iconv cannot encode must be refused by toCp1250Char as
            // well.
            EXPECT_FALSE(encoded) << std::hex << u;
        }
    }
}
