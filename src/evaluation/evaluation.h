// What the evaluation of a run hands to the results panel.
#pragma once

#include <QDateTime>

// The moment of the last evaluation; the result record carries its date and time.
inline QDateTime EvaluationStamp;
// 'K' after a practice run, 'Q' after a graded run: Alt with it ends the evaluation.
inline char ResultsEndKey = 'K';
