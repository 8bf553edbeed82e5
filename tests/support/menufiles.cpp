#include "support/menufiles.h"

#include "core/edition.h"
#include "menu/testinfo.h"
#include "storage/scramble.h"

#include <QImage>
#include <cstdio>

std::string InfoMarker(int test) {
    char marker[8];
    std::snprintf(marker, sizeof marker, "@%02d", test);
    return marker;
}

std::string InfoEntry(int test, const std::string& title, const std::string& description) {
    return InfoMarker(test) + " " + title + "\r\n" + description + "\r\n";
}

std::string InfoFileForAllTests() {
    std::string file;
    for (int test = FirstTest; test <= LastTest; ++test)
        file += InfoEntry(test, "T" + std::to_string(test), "Popis " + std::to_string(test));
    return file + "@77\r\n";
}

void WriteMenuFiles(const WorkDir& dir) {
    dir.write(TestInfoFileName, InfoFileForAllTests());
    QImage picture(545, 383, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(dir.path() + "/obrklav.BMP", "BMP");
}

std::string StoredRecord(int test) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", test);
    return ScrambleText("07122026") + "\r\n" +
           ScrambleText(std::string(number) + "0945003000.2001471.501.00") + "\r\n";
}
