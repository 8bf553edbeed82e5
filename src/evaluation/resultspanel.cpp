// The results panel: the graphs, hiding the panel to see the typed text, and ending the
// evaluation, which for a graded run appends the scrambled record to the student file.
#include "evaluation/evaluation.h"
#include "evaluation/grading.h"
#include "evaluation/record.h"
#include "evaluation/results.h"
#include "graphs/graphloop.h"
#include "menu/tvybod.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/process.h"
#include "platform/system.h"
#include "storage/diskette.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/clock.h"
#include "typing/tform1.h"
#include "typing/typingstate.h"

#include <QKeyEvent>
#include <QTimer>
#include <cerrno>

namespace {
ResultRecord recordOfRun() {
    ResultRecord r;
    const QDate date = EvaluationStamp.date();
    const QTime time = EvaluationStamp.time();
    r.day = date.day();
    r.month = date.month();
    r.year = date.year();
    r.test = TestNumber;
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
bool AppendResultRecord() {
    const std::string file = StudentFilePath();
    int error = 0;
    if (appendLocked(file, EncodeResultRecord(recordOfRun()), RepairStudentFileTail, error))
        return true;
    QString detail = "Výsledek se nepodařilo zapsat do souboru " + hostPath(file) + ".";
    // The same student writing on another PC at this moment: trying again later helps.
    if (error == EWOULDBLOCK)
        detail += " Do souboru právě zapisuje jiný program; zkuste to za chvíli znovu.";
    reportIoError(error, detail);
    return false;
}
} // namespace

ResultsButton::ResultsButton(TForm1* form, QWidget* parent) : QPushButton(parent), form_(form) {
    setFocusPolicy(Qt::ClickFocus);
}

void ResultsButton::keyPressEvent(QKeyEvent* e) {
    const KeyStroke stroke = KeyTranslator().press(e->key(), e->modifiers(), e->text());
    form_->tldalsiKeyDown(stroke.keyCode, stroke.shift);
    e->accept();
}

void TForm1::tldalsiKeyDown(int key, unsigned shift) {
    if (!AltOnly(shift)) return;
    if (key == 'P') Graf1pClick();
    if (key == 'R') graf2rClick();
    if (key == ResultsEndKey) EndEvaluation();
}

void TForm1::Graf1pClick() {
    GraphTestNumber = TestNumber;
    GraphView = 1;
    RunGraphLoop();
    tldalsi->setFocus();
}

void TForm1::graf2rClick() {
    GraphTestNumber = TestNumber;
    GraphView = 2;
    RunGraphLoop();
    tldalsi->setFocus();
}

void TForm1::skryjClick() {
    vyhod->hide();
    obnov->show();
    obnov->setFocus();
}

void TForm1::obnovClick() {
    obnov->hide();
    ShowPointer();
    vyhod->show();
    tldalsi->setFocus();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == skryj) skryjClick();
        if (watched == obnov && obnov->isVisible()) obnovClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TForm1::RestoreHintLine() {
    Panel1->hide();
    KeepInputFocus = true;
    popiskl->show();
    popiskonec->show();
    MetronomeSound = true;
    popismet->setCaption(QString("Alt J - metronom (%1)").arg(TempoOfInterval(Timer2->interval())));
    popismet->show();
    popisrych->show();
    pssipky->show();
}

void TForm1::EndEvaluation() {
    RestoreHintLine();
    if (PracticeMode) {
        close();
        return;
    }
    if (CheckWorkingDiskette() == DisketteCheck::Abandon) {
        EndProgram(1);
        return;
    }
    if (DisketteMode() && !DisketteMatchesStudent()) {
        close();
        return;
    }
    // A failed write leaves the panel up, so Alt Q may be pressed again.
    if (!AppendResultRecord()) return;
    ++TestWriteCount[TestNumber];
    close();
}
