// The typing screen's side of a run: keys of the input line go to the run, and what the
// run answers is shown: the accepted character, the marked error, the next line, the
// panels and hints, the sounds and the dictation.
#include "core/clock.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/session.h"
#include "views/widgets/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "views/typing/typingscreen.h"

#include <QTimer>

namespace {
// The caret and the wrong-key panel move by one character of the typing font.
constexpr int ColumnWidth = 9;

// Converts one code-page byte to a one-character QString.
QString oneChar(std::uint8_t c) {
    return toQString(std::string(1, static_cast<char>(c)));
}
} // namespace

// All three input hooks pass the key to the run and show whatever events it returns.
void TypingScreen::KeyDown(int key, unsigned shift) {
    Show(run_->keyDown(key, shift));
}

std::uint8_t TypingScreen::KeyPress(std::uint8_t ch) {
    std::uint8_t inserted = 0;
    // The run stores the byte to insert in inserted and leaves it 0 when nothing goes into the
    // line.
    Show(run_->keyPress(ch, inserted));
    return inserted;
}

void TypingScreen::KeyUp(int key) {
    Show(run_->keyUp(key));
}

// Events are handled in a fixed order: panels and hints first, then the start, the wrong or
// accepted key, the line advance, the paragraph end and the evaluation. So when one batch holds
// several of these, the line is advanced before the results appear. close() does not end the
// method, and later events in the batch are still handled.
void TypingScreen::Show(RunEvents events) {
    if (events.has(RunEvent::LockKeyPressed)) ClearKeyboardLocks();
    if (events.has(RunEvent::RefusedKey))
        showMessage("Nedovolený příkaz", "Hlášení", MsgIcon::Stop);
    if (events.has(RunEvent::KeyboardShown)) {
        keyboardPanel->show();
        keyboardPanel->raise();
        keyboardHint->setCaption("mezerník - zavření okna");
    }
    if (events.has(RunEvent::KeyboardHidden)) {
        keyboardPanel->hide();
        keyboardHint->setCaption("Alt D - klávesnice");
    }
    if (events.has(RunEvent::DictationToggled)) {
        dictation.active = run_->dictationActive();
        dictationHint->setCaption(dictation.active ? "Alt S - diktovat text"
                                                   : "Alt S - bez diktátu");
    }
    if (events.has(RunEvent::LeaveRequested)) close();
    if (events.has(RunEvent::TempoChanged)) ShowTempo(run_->tempo());
    if (events.has(RunEvent::TimeLimitChanged)) ShowTimeLimit();
    if (events.has(RunEvent::Started)) StartWriting();
    if (events.has(RunEvent::ColumnChanged))
        columnLabel->setCaption(QString::number(run_->judgedColumn()));
    if (events.has(RunEvent::WrongKey)) {
        // Each wrong key pauses the dictation and each accepted key resumes it.
        if (HasDictation) dictation.pause();
        ShowWrongKey(events.has(RunEvent::ErrorCounted));
    }
    if (events.has(RunEvent::Accepted)) {
        if (HasDictation) dictation.resume();
        wrongKeyPanel->hide();
        // The caret stands 2 pixels right of its column. For example, 10 columns put it 92 pixels
        // right of the input line.
        caretLine->move(inputLine->x() + run_->caretColumns() * ColumnWidth + 2, caretLine->y());
        if (events.has(RunEvent::MarginBeep)) MarginBeep();
        typedStrokesLabel->setCaption(QString::number(run_->grossStrokes()));
    }
    if (events.has(RunEvent::LineAdvanced)) AdvanceLine();
    if (events.has(RunEvent::ParagraphDone)) {
        // The finished text is copied onto a label 3 pixels in over the input line, and raised so
        // it stays in view.
        lastFinishedLine->move(inputLine->x() + 3, inputLine->y());
        lastFinishedLine->setText(inputLine->text());
        lastFinishedLine->show();
        lastFinishedLine->raise();
    }
    if (events.has(RunEvent::Evaluated)) {
        // The clock shows the evaluated time of a run that was being written.
        if (clockTimer->isActive())
            clockLabel->setCaption(ClockCaption(run_->evaluation().writingSeconds));
        ShowResults(run_->evaluation());
    }
}

void TypingScreen::ShowWrongKey(bool counted) {
    currentErrorRow->show();
    // The panel stands 7 pixels left of the caret's column, so at column 10 it is 83 pixels right
    // of the input line.
    wrongKeyPanel->move(inputLine->x() - 7 + run_->caretColumns() * ColumnWidth, inputLine->y());
    wrongKeyPanel->setText(oneChar(run_->lastExpectedShown()));
    wrongKeyPanel->show();
    wrongKeyPanel->raise();
    // An uncounted wrong key only shows the expected character. The error row and the sound are
    // left for counted errors.
    if (!counted) return;
    currentErrorRow->setText(toQString(run_->errorRowText()));
    if (session_.settings.soundOutput)
        PlayWaveFile("chyba.wav");
    else
        ErrorBeep();
}

void TypingScreen::AdvanceLine() {
    const int line = run_->line();
    columnLabel->setCaption("0");
    caretLine->move(inputLine->x() + 2, caretLine->y());
    keepInputFocus_ = true;
    // Rows up to LastRow each have their own error-mark row, and the input line moves to 17 pixels
    // above the next one.
    if (line <= LastRow) {
        inputLine->move(inputLine->x(), errorMarkRows[line]->y() - 17);
        finishedLines[line - 1]->setText(inputLine->text());
        finishedLines[line - 1]->show();
        currentErrorRow = errorMarkRows[line];
    } else {
        // The input line stays on the last row and the rows above scroll up by one.
        for (int k = 1; k < LastRow; ++k)
            errorMarkRows[k]->setText(errorMarkRows[k + 1]->text());
        // The finished-line labels shift one step fewer than the error rows, and the last one
        // takes the line just typed.
        for (int k = 1; k < LastRow - 1; ++k)
            finishedLines[k]->setText(finishedLines[k + 1]->text());
        finishedLines[LastRow - 1]->setText(inputLine->text());
        // The current error row, now the last, is emptied for the new line.
        currentErrorRow->clear();
    }
    inputLine->setFocus();
    inputLine->clear();
    ShowProgress();
    // The progress is updated first, then the run gives the template line to type next.
    templateLine->setText(toQString(run_->shownTemplateLine()));
}

void ClearLockKeys() {
    ClearKeyboardLocks();
}
