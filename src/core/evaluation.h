// The evaluation of a finished run: the counts, the speed, the error percentage and the
// marks, as the evaluation panel shows them, the graphs mark them and the record stores them.
#pragma once

#include "core/grading.h"

#include <QDateTime>
#include <cstdint>

struct Evaluation {
    QDateTime stamp; // when the run was evaluated; the record carries its date and time
    int test = 0;
    int grossStrokes = 0;
    int errors = 0;
    int writingSeconds = 0;
    std::int64_t netStrokes = 0; // gross - 10 x errors; negative after many errors
    double netSpeed = 0;         // net keystrokes per minute, never negative
    double errorPercent = 0;     // errors per 100 gross keystrokes
    Marks marks;
};

// A run of a test of the course, marked by the course's thresholds of the test.
Evaluation evaluationOf(const Course& course, int test, int grossStrokes, int errors,
                        int writingSeconds, const QDateTime& stamp);
