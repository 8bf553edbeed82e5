// The installation and the student: where the student's files are, who the student is,
// which tests were already written for a mark, and the switches of the settings file.
#pragma once

#include "core/edition.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline std::string StudentDir;    // prefix of every student file, as given
inline std::string StudentExt;    // "." + student code, at most 4 characters
inline std::string StudentHeader; // first line of the student file as stored, <= 77
inline std::string StudentName;   // characters 4-77 of it, converted to cp1250
inline bool TemplateVisible = false;
inline bool SoundOutput = false;
inline bool TimeLimitAllowed = false;
inline std::string PermissionLine;    // course 2: per-test release, at most 50 characters
inline std::uint16_t LessonLevel = 0; // course 1
inline std::array<std::uint8_t, 31> TestWriteCount{}; // graded results by test number

// Lesson level needed before test N (course 1, tests 1-20).
inline constexpr std::array<std::uint8_t, 21> RequiredLesson = {
    0, 4, 8, 10, 13, 17, 21, 25, 29, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

inline constexpr std::size_t StudentHeaderMax = 77;
inline constexpr std::size_t PermissionLineMax = CourseEdition == 2 ? 50 : 2;
inline const char* const SettingsFileName = "psani.dll";

// "." alone: the student works from a diskette.
inline bool DisketteMode() {
    return StudentExt == ".";
}

std::string StudentFilePath();
std::string PermissionFilePath();
std::string LessonProgressFilePath();

// StudentDir and StudentExt from the command-line parameters (the program name excluded).
void SetStudentLocation(const std::vector<std::string>& parameters);

enum class LoadResult {
    Loaded,
    StudentFileMissing, // the "kk" box was shown; the program ends with exit code 1
    ReadError           // a file could not be read; the error was shown once
};
LoadResult LoadStudentData();

// Moves the marked lesson file back to its plain name; failures are ignored.
void RestoreLessonFile();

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

// Counts the records of each test in the lines that follow the header.
void CountStoredResults(LineReader& reader);

void ResetStudentData();

// The command-line parameters after the program name, UTF-8 as file names are.
inline std::vector<std::string> ProgramParameters;
