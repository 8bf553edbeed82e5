// The results panel: the graphs, hiding the panel to see the typed text, and ending the
// evaluation, which for a graded run appends the scrambled record to the student file.
#include "app/windows.h"
#include "core/clock.h"
#include "core/grading.h"
#include "core/record.h"
#include "core/session.h"
#include "views/graphs/graphloop.h"
#include "platform/files.h"
#include "views/widgets/look.h"
#include "platform/process.h"
#include "platform/system.h"
#include "storage/diskette.h"
#include "storage/testfile.h"
#include "views/typing/typingscreen.h"

#include <QKeyEvent>
#include <QTimer>
#include <cerrno>

namespace {
ResultRecord recordOf(const Evaluation& e) {
    ResultRecord r;
    const QDate date = e.stamp.date();
    const QTime time = e.stamp.time();
    r.day = date.day();
    r.month = date.month();
    r.year = date.year();
    r.test = e.test;
    r.hour = time.hour();
    r.minute = time.minute();
    r.errors = e.errors;
    r.errorPercent = e.errorPercent;
    r.netSpeed = e.netSpeed;
    r.accuracyMarkText = e.marks.accuracyText;
    r.speedMarkText = e.marks.speedText;
    return r;
}

GraphMarker markerOf(const Evaluation& e) {
    return {e.errorPercent, e.marks.accuracy, e.netSpeed, e.marks.speed, e.test};
}

// Appends the record whole; on failure the file is as it was and the error is shown. It runs
// to its end on the GUI thread: a termination signal is only noted by its handler and acted
// on between two iterations of the event loop, never in the middle of an append.
bool AppendResultRecord(const StudentLocation& location, const Evaluation& evaluation) {
    const std::string file = location.studentFilePath();
    int error = 0;
    if (appendLocked(file, EncodeResultRecord(recordOf(evaluation)), RepairStudentFileTail, error))
        return true;
    QString detail = "Výsledek se nepodařilo zapsat do souboru " + hostPath(file) + ".";
    // The same student writing on another PC at this moment: trying again later helps.
    if (error == EWOULDBLOCK)
        detail += " Do souboru právě zapisuje jiný program; zkuste to za chvíli znovu.";
    reportIoError(error, detail);
    return false;
}
} // namespace

ResultsButton::ResultsButton(TypingScreen* owner, QWidget* parent)
    : QPushButton(parent), owner_(owner) {
    setFocusPolicy(Qt::ClickFocus);
}

void ResultsButton::keyPressEvent(QKeyEvent* e) {
    const KeyStroke stroke = KeyTranslator().press(e->key(), e->modifiers(), e->text());
    owner_->HandleResultsKey(stroke.keyCode, stroke.shift);
    e->accept();
}

void TypingScreen::HandleResultsKey(int key, unsigned shift) {
    if (!AltOnly(shift)) return;
    if (key == 'P') ShowGraphs(Graph::Accuracy);
    if (key == 'R') ShowGraphs(Graph::Speed);
    if (key == resultsEndKey_) EndEvaluation();
}

void TypingScreen::ShowGraphs(Graph first) {
    RunGraphLoop({windows_.accuracyGraph, windows_.speedGraph}, first, markerOf(evaluation()));
    endButton->setFocus();
}

void TypingScreen::HideEvaluationPanel() {
    evaluationPanel->hide();
    restoreButton->show();
    restoreButton->setFocus();
}

void TypingScreen::RestoreEvaluationPanel() {
    restoreButton->hide();
    ShowPointer();
    evaluationPanel->show();
    endButton->setFocus();
}

bool TypingScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == hideButton) HideEvaluationPanel();
        if (watched == restoreButton && restoreButton->isVisible()) RestoreEvaluationPanel();
    }
    return QDialog::eventFilter(watched, event);
}

void TypingScreen::RestoreHintLine() {
    wrongKeyPanel->hide();
    keepInputFocus_ = true;
    keyboardHint->show();
    endEarlyHint->show();
    run_->endEvaluation();
    metronomeHint->setCaption(
        QString("Alt J - metronom (%1)").arg(TempoOfInterval(metronomeTimer->interval())));
    metronomeHint->show();
    timeLimitHint->show();
    timeLimitArrows->show();
}

void TypingScreen::EndEvaluation() {
    RestoreHintLine();
    if (session_.practice) {
        close();
        return;
    }
    if (CheckWorkingDiskette(session_.location) == DisketteCheck::Abandon) {
        EndProgram(1);
        return;
    }
    if (session_.location.disketteMode() && !DisketteMatchesStudent(session_.student.header)) {
        close();
        return;
    }
    // A failed write leaves the panel up, so Alt Q may be pressed again.
    if (!AppendResultRecord(session_.location, evaluation())) return;
    ++session_.student.writeCount[session_.test];
    close();
}
