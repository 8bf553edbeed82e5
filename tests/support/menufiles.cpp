/*
 * Fills a test's working directory with the files the test menu reads, and builds scrambled
 * two-line result records for a given test number.
 */
#include "support/menufiles.h"

#include "core/scramble.h"
#include "core/testinfo.h"

#include <QImage>
#include <cstdio>

void writeMenuFiles(const WorkDir& dir) {
    dir.write(TestInfoFileName, infoFileForAllTests());
    QImage picture(545, 383, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(dir.path() + "/obrklav.BMP", "BMP");
}

std::string storedRecord(int test) {
    char number[3];
    // Two digits and the terminator fill the buffer, so test 7 becomes "07".
    std::snprintf(number, sizeof number, "%02d", test);
    return scrambleText("07122026") + "\r\n" +
           scrambleText(std::string(number) + "0945003000.2001471.501.00") + "\r\n";
}
