/*
 * Turns test N's file into a TestParagraph in three steps that stop at the first failure: read at
 * most twice TestTextSize bytes, judge them with checkTestTextBytes, then parse them. A read error
 * and a broken text each show one message and give nothing.
 */
#include "storage/testfile.h"

#include "platform/files.h"
#include "platform/messagebox.h"

std::optional<TestParagraph> loadTestParagraph(int testNumber) {
    const std::string name = testFileName(testNumber);
    std::string bytes;
    int error = 0;
    if (!readFileBytes(name, bytes, error, TestTextSize * 2)) {
        reportIoError(error, QStringLiteral("Soubor: %1").arg(QString::fromStdString(name)));
        return std::nullopt;
    }
    const TestTextCheck check = checkTestTextBytes(bytes);
    if (!check.ok) {
        showMessage(QStringLiteral("Test %1 nelze psát.\n\nSoubor: %2\n%3")
                        .arg(testNumber)
                        .arg(QString::fromStdString(name))
                        .arg(check.problem),
                    NoticeCaption, MessageIcon::Stop);
        return std::nullopt;
    }
    return readTestParagraph(bytes);
}

bool testFileExists(int testNumber) {
    return fileExists(testFileName(testNumber));
}
