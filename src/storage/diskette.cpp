/*
 * Checks in diskette mode that a diskette is in drive A: and that its student file belongs to the
 * student whose data was loaded.
 */
#include "storage/diskette.h"

#include "core/edition.h"
#include "platform/files.h"
#include "platform/messagebox.h"

DisketteCheck checkWorkingDiskette(const StudentLocation& location) {
    if (!location.disketteMode()) return DisketteCheck::Continue;
    // Each Yes checks the marker again, so the loop ends only when the marker file appears or the
    // answer is No.
    while (!fileExists("a:\\lekce2.")) {
        const MessageAnswer answer =
            showMessage(QStringLiteral("Není vložena pracovní disketa - chcete pokračovat?"),
                        NoticeCaption, MessageIcon::Question, MessageButtons::YesNo);
        if (answer == MessageAnswer::No) return DisketteCheck::Abandon;
    }
    return DisketteCheck::Continue;
}

bool disketteMatchesStudent(const std::string& studentHeader) {
    // The student file on the diskette, without an extension.
    const std::string file = std::string("a:\\") + StudentFileStem + ".";
    if (!fileExists(file)) return false;
    std::string content;
    int error = 0;
    // A missing file returns false silently; an existing but unreadable one is reported first.
    if (!readFileBytes(file, content, error)) {
        reportIoError(error, QStringLiteral("Soubor %1 nelze přečíst.").arg(hostPath(file)));
        return false;
    }
    LineReader reader(std::move(content));
    // Only the first line, cut to 100 characters, is compared with the header.
    return reader.readLine(100) == studentHeader;
}
