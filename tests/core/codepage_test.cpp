#include "core/codepage.h"

#include <gtest/gtest.h>

TEST(Encoding, Cp1250RoundTripOfCzechText) {
    const QString czech = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy ŤĎŇÓ ×¶…ˇ");
    const std::string bytes = toCp1250(czech);
    EXPECT_EQ(static_cast<int>(bytes.size()), czech.size());
    EXPECT_EQ(toQString(bytes), czech);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString(QChar(0xD7)))[0]), 0xD7);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("¶"))[0]), 182);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("…"))[0]), 133);
    EXPECT_EQ(static_cast<unsigned char>(toCp1250(QString::fromUtf8("ˇ"))[0]), 161);
}

TEST(Encoding, CharactersOutsideTheCodePageAreDropped) {
    EXPECT_EQ(toCp1250(QString::fromUtf8("a€b")), std::string("a\x80"
                                                              "b"));
    EXPECT_EQ(toCp1250(QString::fromUtf8("aжb")), "ab");
    unsigned char b = 0;
    EXPECT_FALSE(toCp1250Char(QChar(0x416), b));
}
