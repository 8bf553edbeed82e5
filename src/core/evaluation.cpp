#include "core/evaluation.h"

#include <algorithm>

Evaluation evaluationOf(const Course& course, int test, int grossStrokes, int errors,
                        int writingSeconds, const QDateTime& stamp) {
    Evaluation e;
    e.stamp = stamp;
    e.test = test;
    e.grossStrokes = grossStrokes;
    e.errors = errors;
    e.writingSeconds = writingSeconds;
    e.netStrokes = static_cast<std::int64_t>(grossStrokes) - 10LL * errors;
    // A run of less than a second counts as one second: the speed stays finite.
    e.netSpeed =
        std::max(0.0, static_cast<double>(e.netStrokes) / std::max(writingSeconds, 1) * 60);
    // Nothing typed counts as 1.2 %, the worst accuracy mark.
    e.errorPercent = grossStrokes > 0 ? static_cast<double>(errors) / grossStrokes * 100 : 1.2;
    e.marks = computeMarks(e.errorPercent, e.netSpeed, course, test);
    return e;
}
