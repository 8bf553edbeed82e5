// The results panel: the graphs, hiding the panel to see the typed text, and ending the
// evaluation, which for a graded run appends the scrambled record to the student file.
#include "app/windows.h"
#include "core/record.h"
#include "core/session.h"
#include "evaluation/evaluation.h"
#include "evaluation/grading.h"
#include "evaluation/results.h"
#include "graphs/accuracygraph.h"
#include "graphs/graphloop.h"
#include "graphs/speedgraph.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/process.h"
#include "platform/system.h"
#include "storage/diskette.h"
#include "text/testtext.h"
#include "typing/clock.h"
#include "typing/typingscreen.h"
#include "typing/typingstate.h"

#include <QKeyEvent>
#include <QTimer>
#include <cerrno>

namespace {
ResultRecord recordOfRun(int test) {
    ResultRecord r;
    const QDate date = EvaluationStamp.date();
    const QTime time = EvaluationStamp.time();
    r.day = date.day();
    r.month = date.month();
    r.year = date.year();
    r.test = test;
    r.hour = time.hour();
    r.minute = time.minute();
    r.errors = ErrorCount;
    r.errorPercent = ErrorPercent;
    r.netSpeed = NetSpeed;
    r.accuracyMarkText = AccuracyMarkText;
    r.speedMarkText = SpeedMarkText;
    return r;
}

// Appends the record whole; on failure the file is as it was and the error is shown. It runs
// to its end on the GUI thread: a termination signal is only noted by its handler and acted
// on between two iterations of the event loop, never in the middle of an append.
bool AppendResultRecord(const Session& session) {
    const std::string file = session.location.studentFilePath();
    int error = 0;
    if (appendLocked(file, EncodeResultRecord(recordOfRun(session.test)), RepairStudentFileTail,
                     error))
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
    if (key == 'P') ShowAccuracyGraph();
    if (key == 'R') ShowSpeedGraph();
    if (key == ResultsEndKey) EndEvaluation();
}

void TypingScreen::ShowAccuracyGraph() {
    GraphTestNumber = session_.test;
    GraphView = 1;
    RunGraphLoop(*windows_.accuracyGraph, *windows_.speedGraph);
    endButton->setFocus();
}

void TypingScreen::ShowSpeedGraph() {
    GraphTestNumber = session_.test;
    GraphView = 2;
    RunGraphLoop(*windows_.accuracyGraph, *windows_.speedGraph);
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
    KeepInputFocus = true;
    keyboardHint->show();
    endEarlyHint->show();
    MetronomeSound = true;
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
    if (!AppendResultRecord(session_)) return;
    ++session_.student.writeCount[session_.test];
    close();
}
