#include "views/widgets/filepicture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace {
// The pictures are BMP files. Naming the format keeps Qt from loading every image format
// plugin to ask it about the file.
class BmpReader : public QImageReader {
  public:
    explicit BmpReader(QFile* file) : QImageReader(file, "bmp") { setAutoDetectImageFormat(false); }
};
} // namespace

FilePicture::FilePicture(QWidget* parent, const QString& path) : QLabel(parent), path_(path) {}

bool FilePicture::readable() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) && BmpReader(&file).size().isValid();
}

void FilePicture::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly)) setPixmap(QPixmap::fromImage(BmpReader(&file).read()));
    }
    QLabel::showEvent(event);
}
