// Line entry: every key of the input line is judged against the template character at
// the input position. A right key is inserted and counted; a wrong key is never inserted,
// is marked, and counts one error per position however often it is pressed.
#include "core/chartable.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/typingscreen.h"
#include "typing/typingstate.h"

namespace {
// Windows-1250 codes of the letters the dead ring key makes, and of the caron that the dead
// caron key gives on its own (followed by a space); the caron is never typed into a line.
constexpr std::uint8_t CapitalURing = 0xD9; // Ů
constexpr std::uint8_t SmallURing = 0xF9;   // ů
constexpr std::uint8_t Caron = 0xA1;        // ˇ

// Error marks show a line end as a pilcrow and a space as an ellipsis.
std::uint8_t displayForm(std::uint8_t c) {
    if (c == '\r') return static_cast<std::uint8_t>(PilcrowChar);
    if (c == ' ') return static_cast<std::uint8_t>(EllipsisChar);
    return c;
}

bool isRingLetter(std::uint8_t c) {
    return c == CapitalURing || c == SmallURing;
}

QString errorRowText() {
    return toQString(ErrorMarks) + QString::number(ErrorCount).rightJustified(3, ' ');
}
} // namespace

std::uint8_t TypingScreen::ExpectedChar() const {
    const auto position = static_cast<std::size_t>(inputLine->position());
    return position < TemplateLine.size() ? static_cast<std::uint8_t>(TemplateLine[position]) : 0;
}

void TypingScreen::BuildTemplateLine() {
    // The line's text runs from the LF before it; its CR stays, the LF does not.
    std::size_t p = ParagraphStart[1];
    for (int line = 1; line < CurrentLine; ++line) {
        while (p <= TestTextLength && TestTextAt(p) != '\n')
            ++p;
        ++p;
    }
    TemplateLine.clear();
    while (p <= TestTextLength && TestTextAt(p) != '\n')
        TemplateLine.push_back(static_cast<char>(TestTextAt(p++)));
    std::string shown = TemplateLine;
    if (!shown.empty()) shown.back() = ParagraphHardBreaks[1] == 1 ? PilcrowChar : ' ';
    templateLine->setText(toQString(shown));
}

void TypingScreen::JudgeKeyDown(int& key, unsigned shift) {
    if (TimeUp) {
        ShowEvaluation();
        return;
    }
    if (key == vk::Capital || key == vk::NumLock || key == vk::Scroll) ClearKeyboardLocks();
    const std::uint8_t expected = ExpectedChar();
    if ((key == vk::OemPlus || key == vk::Oem2) && ShiftOnly(shift) && isRingLetter(expected)) {
        key = vk::Oem3;
        RingPending = true;
        return;
    }
    if ((key == vk::Return || key == vk::Space) && expected == '\r') WarningBeepOn = false;
    if (key == vk::Apps) showMessage("Nedovolený příkaz", "Hlášení", MsgIcon::Stop);
    if (key == 'D' && AltOnly(shift)) {
        keyboardPanel->show();
        keyboardPanel->raise();
        keyboardHint->setCaption("mezerník - zavření okna");
    }
    if (key == 'J' && AltOnly(shift) && !dictation.active) MetronomeSound = !MetronomeSound;
    if (HasDictation && key == 'S' && AltOnly(shift) && dictation.allowed) ToggleDictation();
    if (key == 'K' && AltOnly(shift) && ErrorCount < 6) {
        keyboardHint->setCaption("Alt D - klávesnice");
        keyboardPanel->hide();
        close();
    }
    if ((key == vk::Up || key == vk::Down) && !AltOnly(shift)) ChangeTempo(key == vk::Up ? 1 : -1);
    if ((key == vk::Up || key == vk::Down) && AltOnly(shift) && WaitingForStart &&
        session_.student.timeLimitAllowed)
        ChangeTimeLimit(key == vk::Up ? 1 : -1);
    // The input line performs no key-down action of its own for any key.
    key = 0;
}

void TypingScreen::ToggleDictation() {
    dictation.active = !dictation.active;
    if (dictation.active) {
        dictationHint->setCaption("Alt S - diktovat text");
        MetronomeSoundSaved = MetronomeSound;
        MetronomeSound = false;
    } else {
        dictationHint->setCaption("Alt S - bez diktátu");
        MetronomeSound = MetronomeSoundSaved;
    }
}

void TypingScreen::JudgeKeyPress(std::uint8_t& key) {
    if (TimeUp) {
        ShowEvaluation();
        key = 0;
        return;
    }
    // A composed ring letter ends the ring rule as the plain letter does.
    if (RingPending && (key == 'u' || key == 'U' || isRingLetter(key))) {
        key = (key == 'u' || key == SmallURing) ? SmallURing : CapitalURing;
        RingPending = false;
    }
    if (startPanel->isVisible() && !keyboardPanel->isVisible()) {
        if (key == ' ') StartWriting();
        key = 0;
        return;
    }
    const std::uint8_t expected = ExpectedChar();
    if (expected == '\r' && ParagraphHardBreaks[1] == 0 && key == ' ') key = '\r';
    if (keyboardPanel->isVisible()) {
        if (key == ' ') {
            keyboardPanel->hide();
            keyboardHint->setCaption("Alt D - klávesnice");
        }
        key = 0;
        return;
    }
    if (key == '\b' || key == Caron) {
        key = 0;
        return;
    }
    if (!LastKeyWrong) CaretOffset += 9;
    const int position = inputLine->position();
    columnLabel->setCaption(QString::number(position + 1));
    if (key == expected) {
        if (HasDictation) dictation.resume();
        WrongKeysHere = 0;
        LastKeyWrong = false;
        wrongKeyPanel->hide();
        caretLine->move(inputLine->x() + CaretOffset + 2, caretLine->y());
        if (position == 59) MarginBeep();
        GrossStrokes = static_cast<std::uint16_t>(GrossStrokes + StrokeWeight(key));
        typedStrokesLabel->setCaption(QString::number(GrossStrokes));
        if (key == '\r') AdvanceLine();
        return;
    }
    if (HasDictation) dictation.pause();
    const std::uint8_t typed = key;
    key = 0;
    MarkError(expected, typed);
    LastKeyWrong = true;
}

void TypingScreen::MarkError(std::uint8_t expected, std::uint8_t typed) {
    const int position = inputLine->position();
    if (position < ErrorMarksWidth)
        ErrorMarks[static_cast<std::size_t>(position)] = static_cast<char>(displayForm(typed));
    currentErrorRow->show();
    wrongKeyPanel->move(inputLine->x() - 7 + CaretOffset, inputLine->y());
    wrongKeyPanel->setText(toQString(std::string(1, static_cast<char>(displayForm(expected)))));
    wrongKeyPanel->show();
    wrongKeyPanel->raise();
    if (++WrongKeysHere != 1) return;
    ++ErrorCount;
    currentErrorRow->setText(errorRowText());
    if (session_.settings.soundOutput)
        PlayWaveFile("chyba.wav");
    else
        ErrorBeep();
}

void TypingScreen::AdvanceLine() {
    ++CurrentLine;
    if (CurrentLine == ParagraphLines[1] + 1) {
        lastFinishedLine->move(inputLine->x() + 3, inputLine->y());
        lastFinishedLine->setText(inputLine->text());
        lastFinishedLine->show();
        lastFinishedLine->raise();
        ShowEvaluation();
        return;
    }
    columnLabel->setCaption("0");
    caretLine->move(inputLine->x() + 2, caretLine->y());
    CaretOffset = 0;
    LastKeyWrong = false;
    WrongKeysHere = 0;
    KeepInputFocus = true;
    if (CurrentLine <= 10) {
        inputLine->move(inputLine->x(), errorMarkRows[CurrentLine]->y() - 17);
        finishedLines[CurrentLine - 1]->setText(inputLine->text());
        finishedLines[CurrentLine - 1]->show();
        currentErrorRow = errorMarkRows[CurrentLine];
    } else {
        // The input line stays on row 10 and the rows above scroll up by one.
        for (int k = 1; k <= 9; ++k)
            errorMarkRows[k]->setText(errorMarkRows[k + 1]->text());
        for (int k = 1; k <= 8; ++k)
            finishedLines[k]->setText(finishedLines[k + 1]->text());
        finishedLines[9]->setText(inputLine->text());
        currentErrorRow->clear();
    }
    inputLine->setFocus();
    inputLine->clear();
    ErrorMarks.assign(ErrorMarksWidth, ' ');
    ShowProgress();
    BuildTemplateLine();
}

void TypingScreen::JudgeKeyUp(int key, unsigned) {
    if (key != vk::Return && key != vk::Space) return;
    // Course 1 switches the beep on right after a line advance, course 2 at a line end.
    const bool turnOn = CourseEdition == 2 ? ExpectedChar() == '\r' : inputLine->position() == 0;
    if (turnOn) WarningBeepOn = true;
}

void ClearLockKeys() {
    ClearKeyboardLocks();
}
