// Run state of the typing screen, read by the evaluation and the results panel.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <string>

// Line entry.
inline std::int32_t CurrentLine = 1;
inline bool WaitingForStart = false;
inline bool KeepInputFocus = false;
inline std::string TemplateLine; // the line's characters and its CR, cp1250
inline std::string ErrorMarks;   // 66 columns: a space or the last wrong key there
inline std::int32_t CaretOffset = 0;
inline bool LastKeyWrong = false;
inline std::int32_t WrongKeysHere = 0;
inline bool RingPending = false;
inline std::uint16_t GrossStrokes = 0;
inline std::int32_t ErrorCount = 0;

// Clock, time limit and metronome.
inline std::int32_t ElapsedSeconds = 0;
inline std::int32_t TimeLimitMinutes = 0;
inline bool TimeUp = false;
inline std::uint16_t MetronomeTempo = 100;
inline bool MetronomeSound = true;
inline bool MetronomeSoundSaved = true;
inline bool MetronomeFlash = false;

inline constexpr int ErrorMarksWidth = 66;
inline constexpr int MaxTimeLimit = 60;
// Characters shown for a line end and a space in the error marks.
inline constexpr char PilcrowChar = '\xB6';
inline constexpr char EllipsisChar = '\x85';

// The time of day; tests replace it to fix the bell panel and the evaluation stamp.
inline QDateTime (*CurrentDateTime)() = &QDateTime::currentDateTime;

// Milliseconds of a clock that never jumps, for the writing time; tests replace it.
std::int64_t SteadyMilliseconds();
inline std::int64_t (*MonotonicMilliseconds)() = &SteadyMilliseconds;

void ResetTypingState();
