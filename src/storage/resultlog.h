// The student file's result log: a graded run appends its record.
#pragma once

#include "core/evaluation.h"
#include "core/student.h"

// Appends the run's record whole; on failure the file is as it was and the error is shown.
bool appendResultRecord(const StudentLocation& location, const Evaluation& evaluation);
