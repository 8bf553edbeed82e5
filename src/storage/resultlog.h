// The student file's result log: a graded run appends its record.
#pragma once

#include "core/evaluation.h"
#include "core/student.h"

struct Session;

// Appends the run's record whole; on failure the file is as it was and the error is shown.
bool appendResultRecord(const StudentLocation& location, const Evaluation& evaluation);

// What became of a graded run the student ended.
enum class StoreOutcome {
    Stored,          // the record was appended and the session counts one more result
    ForeignDiskette, // the diskette in drive A: is another student's: nothing was stored
    WriteFailed,     // the append failed and was reported; the run may be stored again
    Abandoned,       // the student gave up inserting the working diskette
};

// The whole storing of a graded run: the diskette checks in diskette mode, the append and
// the session's count of graded results for the test.
StoreOutcome storeGradedRun(Session& session, const Evaluation& evaluation);
