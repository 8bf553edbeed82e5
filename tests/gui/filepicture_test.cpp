#include "views/widgets/filepicture.h"

#include "support/workdir.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>

namespace {
// A small picture with a different colour in each quarter, so a picture read wrong shows.
QImage quarters() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x < 20 ? 200 : 10, y < 15 ? 50 : 150, 90));
    return image;
}

// A 24-bit BMP written here rather than by Qt, whose writer loads every image plugin.
std::string bmp(const QImage& image) {
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    const int size = 54 + rowBytes * image.height();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const auto put = [&bytes](int at, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes[static_cast<std::size_t>(at + i)] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4); // where the pixels start
    put(14, 40, 4); // the size of the information header
    put(18, image.width(), 4);
    put(22, image.height(), 4);
    put(26, 1, 2);                           // planes
    put(28, 24, 2);                          // bits per pixel
    for (int y = 0; y < image.height(); ++y) // bottom row first
        for (int x = 0; x < image.width(); ++x)
            put(54 + (image.height() - 1 - y) * rowBytes + 3 * x, image.pixel(x, y) & 0xFFFFFF, 3);
    return bytes;
}

std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

bool imageFormatPluginLoaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Qt's warnings during a test, e.g. a reader asked about a file it could not open.
std::vector<QString> warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text);
}
} // namespace

TEST(FilePicture, TheFileIsReadWhenThePictureIsFirstShown) {
    WorkDir dir;
    dir.write("obrklav.BMP", bmp(quarters()));
    const bool pluginsBefore = imageFormatPluginLoaded();
    QWidget panel;
    auto* picture = new FilePicture(&panel, dir.path() + "/obrklav.BMP");
    EXPECT_TRUE(picture->readable());
    EXPECT_TRUE(picture->pixmap().isNull()) << "nothing is decoded before it is shown";

    panel.show();
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32), quarters());
    // A later change of the file is not read again: the picture is the one first shown.
    dir.write("obrklav.BMP", bmp(QImage(5, 5, QImage::Format_RGB32)));
    panel.hide();
    panel.show();
    EXPECT_EQ(picture->pixmap().size(), QSize(40, 30));
    if (!pluginsBefore) {
        EXPECT_FALSE(imageFormatPluginLoaded()) << "a BMP needs none of Qt's image plugins";
    }
}

TEST(FilePicture, AFileThatIsNotABmpPictureIsNotReadable) {
    struct Case {
        const char* what;
        std::string bytes; // empty: no file
    };
    const Case cases[] = {
        {"missing", ""},
        {"text", "exact"},
        {"a PNG under the BMP name", png(quarters())},
        {"cut inside the header", bmp(quarters()).substr(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        if (!c.bytes.empty()) dir.write("obrklav.BMP", c.bytes);
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        QWidget panel;
        auto* picture = new FilePicture(&panel, dir.path() + "/obrklav.BMP");
        EXPECT_FALSE(picture->readable());
        panel.show();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(picture->pixmap().isNull());
        EXPECT_EQ(warnings, std::vector<QString>());
    }
}
