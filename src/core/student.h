// The installation and the student: where the student's files are, who the student is,
// which tests were already written for a mark, and the switches of the settings file. The
// values here are built from the files' bytes; reading the files is left to the caller.
#pragma once

#include "core/edition.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The student code is the extension of the student's files; longer codes are cut to this.
inline constexpr std::size_t StudentCodeMax = 3;
inline constexpr std::size_t PermissionLineMax = CourseEdition == 2 ? 50 : 2;
inline const char* const SettingsFileName = "psani.dll";
// The settings file is read up to this size; a shorter one lacks the switches.
inline constexpr std::size_t SettingsMinSize = 1027;

// Where the student's files are, from the command-line parameters.
struct StudentLocation {
    std::string dir; // prefix of every student file, as given
    std::string ext; // "." + student code, at most StudentCodeMax characters

    // From the command-line parameters (the program name excluded).
    static StudentLocation fromParameters(const std::vector<std::string>& parameters);
    // Nothing located yet: there are no student files to touch.
    bool empty() const { return ext.empty(); }
    // "." alone: the student works from a diskette.
    bool disketteMode() const { return ext == "."; }
    std::string studentFilePath() const;
    std::string permissionFilePath() const;
    std::string lessonProgressFilePath() const;
    // The lesson file while another program has it marked as taken, and its plain name.
    std::string markedLessonFilePath() const;
    std::string lessonFilePath() const;
};

// The switches of the settings file.
struct Settings {
    bool templateVisible = false;
    bool soundOutput = false;
};
// Nothing when the file is shorter than SettingsMinSize.
std::optional<Settings> parseSettings(const std::string& bytes);

// What the student's files say about the student.
struct StudentData {
    std::string header;                        // first line of the student file as stored, <= 77
    std::string name;                          // characters 4-77 of it, converted to cp1250
    std::array<std::uint8_t, 31> writeCount{}; // graded results by test number
    bool timeLimitAllowed = false;
    std::string permissionLine;    // course 2: per-test release, at most 50 characters
    std::uint16_t lessonLevel = 0; // course 1
};

// Line reading as the student files need it: LF ends a line, a CR before it is dropped.
class LineReader {
  public:
    explicit LineReader(std::string data) : data_(std::move(data)) {}
    bool atEnd() const { return pos_ >= data_.size(); }
    // Reads to the end of the line and keeps at most `keep` characters.
    std::string readLine(std::size_t keep);

  private:
    std::string data_;
    std::size_t pos_ = 0;
};

// Header, name and counts from the student file's bytes, read up to one byte past
// StudentFileReadMax; the rest of `student` is left as it is.
void parseStudentFile(std::string bytes, StudentData& student);
// The permission line and the time-limit switch from the first line of the permission
// file: "0" or "1" first sets the switch, anything else leaves it as it is.
void parsePermissionFile(const std::string& bytes, StudentData& student);
// The lesson level of course 1 from the lesson progress file's text; nothing when the text
// does not start with a number.
std::optional<std::uint16_t> parseLessonLevel(const std::string& text);
