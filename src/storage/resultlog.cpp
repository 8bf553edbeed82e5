#include "storage/resultlog.h"

#include "core/record.h"
#include "core/session.h"
#include "platform/files.h"
#include "storage/diskette.h"

#include <cerrno>

// It runs to its end on the GUI thread: a termination signal is only noted by its handler
// and acted on between two iterations of the event loop, never in the middle of an append.
bool appendResultRecord(const StudentLocation& location, const Evaluation& evaluation) {
    const std::string file = location.studentFilePath();
    int error = 0;
    if (appendLocked(file, encodeResultRecord(recordOf(evaluation)), repairStudentFileTail, error))
        return true;
    QString detail = "Výsledek se nepodařilo zapsat do souboru " + hostPath(file) + ".";
    // The same student writing on another PC at this moment: trying again later helps.
    if (error == EWOULDBLOCK)
        detail += " Do souboru právě zapisuje jiný program; zkuste to za chvíli znovu.";
    reportIoError(error, detail);
    return false;
}

StoreOutcome storeGradedRun(Session& session, const Evaluation& evaluation) {
    if (checkWorkingDiskette(session.location) == DisketteCheck::Abandon)
        return StoreOutcome::Abandoned;
    if (session.location.disketteMode() && !disketteMatchesStudent(session.student.header))
        return StoreOutcome::ForeignDiskette;
    if (!appendResultRecord(session.location, evaluation)) return StoreOutcome::WriteFailed;
    ++session.student.writeCount[evaluation.test];
    return StoreOutcome::Stored;
}
