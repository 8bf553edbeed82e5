// The student's files as the program reads them at start: the settings file, the student
// file, the permission file and, in course 1, the lesson file. The input is split into them:
//   byte 0        which files exist (bits 0-3: settings, student, permission, lesson),
//                 bit 4: the student works from a diskette (drive A), bit 5: names in capitals;
//   bytes 1-6     lengths of the settings, student and permission files (two bytes each,
//                 low byte first);
//   the rest      the files in that order, then the lesson file.
#include "support.h"

#include "core/chartable.h"
#include "core/record.h"
#include "core/scramble.h"
#include "platform/messagebox.h"
#include "storage/studentfiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {
struct StudentFiles {
    std::optional<std::string> settings, student, permission, lesson;
    bool diskette = false;
    bool capitals = false;
};

StudentFiles split(FuzzInput& input) {
    const std::uint8_t flags = input.byte();
    const std::size_t settingsLength = input.number16();
    const std::size_t studentLength = input.number16();
    const std::size_t permissionLength = input.number16();
    StudentFiles files;
    const std::string settings = input.bytes(settingsLength);
    const std::string student = input.bytes(studentLength);
    const std::string permission = input.bytes(permissionLength);
    if (flags & 1) files.settings = settings;
    if (flags & 2) files.student = student;
    if (flags & 4) files.permission = permission;
    if (flags & 8) files.lesson = input.rest();
    files.diskette = flags & 16;
    files.capitals = flags & 32;
    return files;
}

// The first line of a file as the program keeps it: up to LF, without the CR before it.
std::string firstLine(const std::string& text, std::size_t keep) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.substr(0, keep);
}

// The lesson level when the file starts with a plain number that fits the stored field.
std::optional<std::uint16_t> plainLessonLevel(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value > 0xFFFF) return std::nullopt;
    if (end != text.data() + text.size() && std::string(" \t\r\n").find(*end) == std::string::npos)
        return std::nullopt;
    return static_cast<std::uint16_t>((value ^ LessonKey) - 1);
}

void checkLoaded(const StudentFiles& files, const Session& session) {
    const StudentData& loaded = session.student;
    const std::string& settings = *files.settings;
    FUZZ_CHECK(session.settings.templateVisible == (settings[1024] == 0));
    FUZZ_CHECK(session.settings.soundOutput == (settings[1026] == 1));

    const std::string& student = *files.student;
    FUZZ_CHECK(loaded.header == firstLine(student, StudentHeaderMax));
    std::string name = loaded.header.size() > 3 ? loaded.header.substr(3) : std::string();
    convertHighBytes(name);
    FUZZ_CHECK(loaded.name == name);
    // Records are pairs of lines after the header; only the course's tests are counted.
    int counted = 0;
    for (std::size_t n = 0; n < loaded.writeCount.size(); ++n) {
        if (n < 1 || n > static_cast<std::size_t>(LastTest)) FUZZ_CHECK(loaded.writeCount[n] == 0);
        counted += loaded.writeCount[n];
    }
    FUZZ_CHECK(counted <= (std::count(student.begin(), student.end(), '\n') + 1) / 2);

    if (files.permission) {
        const std::string first = firstLine(*files.permission, PermissionLineMax);
        if (CourseEdition == 2) FUZZ_CHECK(loaded.permissionLine == first);
        FUZZ_CHECK(loaded.timeLimitAllowed == (!first.empty() && first[0] == '1'));
    } else {
        FUZZ_CHECK(!loaded.timeLimitAllowed);
    }

    if (CourseEdition == 1) {
        if (!files.lesson)
            FUZZ_CHECK(loaded.lessonLevel == 0);
        else if (const auto level = plainLessonLevel(*files.lesson))
            FUZZ_CHECK(loaded.lessonLevel == *level);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const StudentFiles files = split(input);

    const ScratchDir dir;
    const auto fileName = [&](std::string name) {
        if (files.capitals)
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return name;
    };
    // On a diskette the files have no extension: "a:\tfil2." is the file "tfil2".
    const std::string ext = files.diskette ? "" : ".07";
    if (files.settings) dir.write(fileName(SettingsFileName), *files.settings);
    if (files.student) dir.write(fileName(StudentFileStem + ext), *files.student);
    if (files.permission) dir.write(fileName("rychlost" + ext), *files.permission);
    if (files.lesson) dir.write(fileName("file" + ext), *files.lesson);

    clearShownMessages();
    Session session;
    // Drive A is the scratch folder.
    session.parameters = {files.diskette ? "a:\\" : dir.path().toStdString() + "/", "07"};
    const LoadResult result = loadStudentFiles(session);

    const bool settingsUsable = files.settings && files.settings->size() >= 1027;
    // Course 1 also refuses a lesson file that does not start with a number.
    const bool lessonReadable =
        CourseEdition == 2 || !files.lesson || plainLessonLevel(*files.lesson).has_value();
    if (!settingsUsable)
        FUZZ_CHECK(result == LoadResult::ReadError);
    else if (result == LoadResult::ReadError)
        FUZZ_CHECK(!lessonReadable);
    else
        FUZZ_CHECK(result == (files.student ? LoadResult::Loaded : LoadResult::StudentFileMissing));
    // Every outcome but a full load with a permission file shows exactly one box.
    const bool quiet = result == LoadResult::Loaded && files.permission;
    FUZZ_CHECK(shownMessages().size() == (quiet ? 0u : 1u));
    if (result == LoadResult::Loaded) checkLoaded(files, session);
    return 0;
}
