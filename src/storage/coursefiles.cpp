/*
 * Loads the bell schedule and locates the keyboard picture among the course folder's files, and
 * shows a message when either cannot be used.
 */
#include "storage/coursefiles.h"

#include "core/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <string>

namespace {
const std::string BellScheduleFile = "zvoneni";
const std::string KeyboardPictureFile = "obrklav.BMP";
// A schedule is a few lines; a larger file is not one.
constexpr std::size_t BellScheduleSize = 64 * 1024;
} // namespace

std::optional<std::vector<int>> loadBellSchedule() {
    // A missing schedule is not reported: only an unreadable or unparsable file shows a message.
    if (!fileExists(BellScheduleFile)) return std::nullopt;
    std::string text;
    int error = 0;
    std::vector<int> bells;
    if (readFileBytes(BellScheduleFile, text, error, BellScheduleSize) &&
        parseBellSchedule(text, bells))
        return bells;
    // A nonzero error from the read is shown as an I/O error; otherwise the text was read but did
    // not parse and is called damaged.
    if (error != 0)
        reportIoError(error, "Soubor zvoneni nelze přečíst.");
    else
        showMessage("Soubor zvoneni je poškozený: řádek nezačíná číslem.", NoticeCaption,
                    MessageIcon::Warning);
    return std::nullopt;
}

QString keyboardPicturePath() {
    return existingHostPath(KeyboardPictureFile);
}

void reportUnreadableKeyboardPicture() {
    showMessage(
        QStringLiteral("Obrázek klávesnice %1 nelze načíst.").arg(hostPath(KeyboardPictureFile)),
        NoticeCaption, MessageIcon::Warning);
}
