// Line entry: every key of the input line is judged against the template character at
// the input position. A right key is inserted and counted; a wrong key is never inserted,
// is marked, and counts one error per position however often it is pressed.
#include "app/edition.h"
#include "platform/encoding.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/chartable.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
#include "typing/tform1.h"
#include "typing/typingstate.h"

namespace {
// Error marks show a line end as a pilcrow and a space as an ellipsis.
std::uint8_t displayForm(std::uint8_t c) {
    if (c == '\r') return static_cast<std::uint8_t>(PilcrowChar);
    if (c == ' ') return static_cast<std::uint8_t>(EllipsisChar);
    return c;
}

bool isRingLetter(std::uint8_t c) {
    return c == 217 || c == 249;
} // Ů ů

QString errorRowText() {
    return toQString(ErrorMarks) + QString::number(ErrorCount).rightJustified(3, ' ');
}
} // namespace

std::uint8_t TForm1::ExpectedChar() const {
    const auto position = static_cast<std::size_t>(psradek->position());
    return position < TemplateLine.size() ? static_cast<std::uint8_t>(TemplateLine[position]) : 0;
}

void TForm1::BuildTemplateLine() {
    // The line's text runs from the LF before it; its CR stays, the LF does not.
    std::size_t p = ParagraphStart[CurrentParagraph];
    for (int line = 1; line < CurrentLine; ++line) {
        while (p <= TestTextLength && TestTextAt(p) != '\n')
            ++p;
        ++p;
    }
    TemplateLine.clear();
    while (p <= TestTextLength && TestTextAt(p) != '\n')
        TemplateLine.push_back(static_cast<char>(TestTextAt(p++)));
    std::string shown = TemplateLine;
    if (!shown.empty())
        shown.back() = ParagraphHardBreaks[CurrentParagraph] == 1 ? PilcrowChar : ' ';
    predloha->setText(toQString(shown));
}

void TForm1::psradekKeyDown(int& key, unsigned shift) {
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
        Panelkl->show();
        Panelkl->raise();
        popiskl->setCaption("mezerník - zavření okna");
    }
    if (key == 'J' && AltOnly(shift) && !DictationActive) MetronomeSound = !MetronomeSound;
    if (HasDictation && key == 'S' && AltOnly(shift) && DictationAllowed) ToggleDictation();
    if (key == 'K' && AltOnly(shift) && ErrorCount < 6) {
        popiskl->setCaption("Alt D - klávesnice");
        Panelkl->hide();
        close();
    }
    if ((key == vk::Up || key == vk::Down) && !AltOnly(shift)) ChangeTempo(key == vk::Up ? 1 : -1);
    if ((key == vk::Up || key == vk::Down) && AltOnly(shift) && WaitingForStart && TimeLimitAllowed)
        ChangeTimeLimit(key == vk::Up ? 1 : -1);
    // The input line performs no key-down action of its own for any key.
    key = 0;
}

void TForm1::ToggleDictation() {
    DictationActive = !DictationActive;
    if (DictationActive) {
        Labelml->setCaption("Alt S - diktovat text");
        MetronomeSoundSaved = MetronomeSound;
        MetronomeSound = false;
    } else {
        Labelml->setCaption("Alt S - bez diktátu");
        MetronomeSound = MetronomeSoundSaved;
    }
}

void TForm1::psradekKeyPress(std::uint8_t& key) {
    if (TimeUp) {
        ShowEvaluation();
        key = 0;
        return;
    }
    // A composed ring letter ends the ring rule as the plain letter does.
    if (RingPending && (key == 'u' || key == 'U' || isRingLetter(key))) {
        key = (key == 'u' || key == 249) ? 249 : 217;
        RingPending = false;
    }
    if (Panelstart->isVisible() && !Panelkl->isVisible()) {
        if (key == ' ') StartWriting();
        key = 0;
        return;
    }
    const std::uint8_t expected = ExpectedChar();
    if (expected == '\r' && ParagraphHardBreaks[CurrentParagraph] == 0 && key == ' ') key = '\r';
    if (Panelkl->isVisible()) {
        if (key == ' ') {
            Panelkl->hide();
            popiskl->setCaption("Alt D - klávesnice");
        }
        key = 0;
        return;
    }
    if (key == '\b' || key == 161) {
        key = 0;
        return;
    }
    if (!LastKeyWrong) CaretOffset += 9;
    const int position = psradek->position();
    sloupec->setCaption(QString::number(position + 1));
    if (key == expected) {
        if (HasDictation) ResumeDictation();
        WrongKeysHere = 0;
        LastKeyWrong = false;
        Panel1->hide();
        cara->move(psradek->x() + CaretOffset + 2, cara->y());
        if (position == 59) MarginBeep();
        GrossStrokes = static_cast<std::uint16_t>(GrossStrokes + StrokeWeight(key));
        naps->setCaption(QString::number(GrossStrokes));
        if (key == '\r') AdvanceLine();
        return;
    }
    if (HasDictation) PauseDictation();
    const std::uint8_t typed = key;
    key = 0;
    MarkError(expected, typed);
    LastKeyWrong = true;
}

void TForm1::MarkError(std::uint8_t expected, std::uint8_t typed) {
    const int position = psradek->position();
    if (position < ErrorMarksWidth)
        ErrorMarks[static_cast<std::size_t>(position)] = static_cast<char>(displayForm(typed));
    CurrentErrorLabel->show();
    Panel1->move(psradek->x() - 7 + CaretOffset, psradek->y());
    Panel1->setText(toQString(std::string(1, static_cast<char>(displayForm(expected)))));
    Panel1->show();
    Panel1->raise();
    if (++WrongKeysHere != 1) return;
    ++ErrorCount;
    CurrentErrorLabel->setText(errorRowText());
    if (SoundOutput)
        PlayWaveFile("chyba.wav");
    else
        ErrorBeep();
}

void TForm1::AdvanceLine() {
    ++CurrentLine;
    if (CurrentLine == ParagraphLines[CurrentParagraph] + 1) {
        pspopisk->move(psradek->x() + 3, psradek->y());
        pspopisk->setText(psradek->text());
        pspopisk->show();
        pspopisk->raise();
        ShowEvaluation();
        return;
    }
    sloupec->setCaption("0");
    cara->move(psradek->x() + 2, cara->y());
    CaretOffset = 0;
    LastKeyWrong = false;
    WrongKeysHere = 0;
    KeepInputFocus = true;
    if (CurrentLine <= 10) {
        psradek->move(psradek->x(), chradek[CurrentLine]->y() - 17);
        pspopis[CurrentLine - 1]->setText(psradek->text());
        pspopis[CurrentLine - 1]->show();
        CurrentErrorLabel = chradek[CurrentLine];
    } else {
        // The input line stays on row 10 and the rows above scroll up by one.
        for (int k = 1; k <= 9; ++k)
            chradek[k]->setText(chradek[k + 1]->text());
        for (int k = 1; k <= 8; ++k)
            pspopis[k]->setText(pspopis[k + 1]->text());
        pspopis[9]->setText(psradek->text());
        CurrentErrorLabel->clear();
    }
    psradek->setFocus();
    psradek->clear();
    ErrorMarks.assign(ErrorMarksWidth, ' ');
    ShowProgress();
    BuildTemplateLine();
}

void TForm1::psradekKeyUp(int key, unsigned) {
    if (key != vk::Return && key != vk::Space) return;
    // Course 1 switches the beep on right after a line advance, course 2 at a line end.
    const bool turnOn = CourseEdition == 2 ? ExpectedChar() == '\r' : psradek->position() == 0;
    if (turnOn) WarningBeepOn = true;
}

void ClearLockKeys() {
    ClearKeyboardLocks();
}
