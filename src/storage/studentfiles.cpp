/*
 * Loads the student's state into a Session in a fixed order: the location from the session
 * parameters, then the settings file, the lesson progress in course 1, the student file and the
 * permission file. Any failed read, and any settings or lesson file that does not parse, shows its
 * own message and ends the load with ReadError, so nothing after it is read. Only the student file
 * has a missing-file outcome of its own. Each file is read with its own byte limit.
 */
#include "storage/studentfiles.h"

#include "core/record.h"
#include "platform/files.h"
#include "platform/messagebox.h"

namespace {
void reportUnreadable(const std::string& file, int error) {
    reportIoError(error, QStringLiteral("Soubor %1 nelze přečíst.").arg(hostPath(file)));
}

void showMissingStudentFile() {
    showMessage(QStringLiteral("kk"), QStringLiteral("ll"), MessageIcon::Warning);
}

bool readSettings(Settings& settings) {
    std::string bytes;
    int error = 0;
    if (!readFileBytes(SettingsFileName, bytes, error, 64 * 1024)) {
        reportUnreadable(SettingsFileName, error);
        return false;
    }
    const std::optional<Settings> parsed = parseSettings(bytes);
    if (!parsed) {
        // A parse failure is reported as a file that is too short, giving its byte count against
        // SettingsMinSize.
        showMessage(QStringLiteral("Soubor nastavení %1 je poškozený: má %2 bajtů, "
                                   "potřebuje alespoň %3.")
                        .arg(hostPath(SettingsFileName))
                        .arg(bytes.size())
                        .arg(SettingsMinSize),
                    NoticeCaption, MessageIcon::Stop);
        return false;
    }
    settings = *parsed;
    return true;
}

bool readLessonLevel(const StudentLocation& location, StudentData& student) {
    const std::string file = location.lessonProgressFilePath();
    // A missing progress file is not an error: the student starts at lesson level 0.
    if (!fileExists(file)) {
        student.lessonLevel = 0;
        return true;
    }
    std::string text;
    int error = 0;
    if (!readFileBytes(file, text, error, 4096)) {
        reportUnreadable(file, error);
        return false;
    }
    const std::optional<std::uint16_t> level = parseLessonLevel(text);
    if (!level) {
        showMessage(QStringLiteral("Soubor %1 nezačíná číslem lekce.").arg(hostPath(file)),
                    NoticeCaption, MessageIcon::Stop);
        return false;
    }
    student.lessonLevel = *level;
    return true;
}
} // namespace

LoadResult loadStudentFiles(Session& session) {
    // The location is set first because every path used below is derived from it.
    session.location = StudentLocation::fromParameters(session.parameters);
    const StudentLocation& location = session.location;
    StudentData& student = session.student;
    if (!readSettings(session.settings)) return LoadResult::ReadError;
    // The lesson progress is read only in course 1; other editions leave lessonLevel as it was.
    if (CourseEdition == 1 && !readLessonLevel(location, student)) return LoadResult::ReadError;

    const std::string studentFile = location.studentFilePath();
    if (!fileExists(studentFile)) {
        showMissingStudentFile();
        return LoadResult::StudentFileMissing;
    }
    std::string content;
    int error = 0;
    if (!readFileBytes(studentFile, content, error, StudentFileReadMax)) {
        reportUnreadable(studentFile, error);
        return LoadResult::ReadError;
    }
    // parseStudentFile has no failure path here, so the load goes on whatever the content.
    parseStudentFile(std::move(content), student);

    const std::string permissionFile = location.permissionFilePath();
    if (fileExists(permissionFile)) {
        std::string text;
        if (!readFileBytes(permissionFile, text, error, 64 * 1024)) {
            reportUnreadable(permissionFile, error);
            return LoadResult::ReadError;
        }
        parsePermissionFile(text, student);
    } else {
        showMissingStudentFile();
        student.timeLimitAllowed = false;
    }
    return LoadResult::Loaded;
}

void restoreLessonFile(const StudentLocation& location) {
    // renameFile's result is dropped, so a missing marked file goes unreported.
    renameFile(location.markedLessonFilePath(), location.lessonFilePath());
}
