/*
 * Reads the test information file for the menu. An unreadable file does not stop the program: the
 * message tells the student that the menu will have no descriptions, and nothing is returned.
 */
#include "storage/testinfofile.h"

#include "platform/files.h"
#include "platform/messagebox.h"

std::optional<TestInfo> loadTestInfo() {
    std::string bytes;
    int error = 0;
    if (!readFileBytes(TestInfoFileName, bytes, error, TestInfoSize)) {
        reportIoError(error, QStringLiteral("Soubor %1 s popisy testů nelze přečíst. "
                                            "Nabídka testů bude bez popisů.")
                                 .arg(hostPath(TestInfoFileName)));
        return std::nullopt;
    }
    // A file that is too long only raises a warning; the TestInfo is still built from the bytes
    // that were read.
    if (bytes.size() > TestInfoSize) {
        // The entries beyond the buffer cannot be shown; the first ones still can.
        showMessage(QStringLiteral("Soubor %1 s popisy testů je delší než %2 bajtů. "
                                   "Použije se jen jeho začátek.")
                        .arg(hostPath(TestInfoFileName))
                        .arg(TestInfoSize),
                    NoticeCaption, MessageIcon::Warning);
    }
    return TestInfo(bytes);
}
