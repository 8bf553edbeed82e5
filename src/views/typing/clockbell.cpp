// The clock with its optional time limit, the school-bell panel and the metronome.
#include "core/clock.h"
#include "core/session.h"
#include "platform/files.h"
#include "views/widgets/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "storage/testfile.h"
#include "views/typing/typingscreen.h"

#include <QTimer>
#include <algorithm>

// The lower of the two tones. OnMetronomeBeat also uses it for the audible beat.
void ErrorBeep() {
    PlayTone(900, 80);
}
// The higher tone, played when an accepted key raises the margin event in Show.
void MarginBeep() {
    PlayTone(1200, 80);
}

// The run is advanced first, so the caption shows the time after this tick. The events the tick
// raised then go through Show, the same path the keys take.
void TypingScreen::OnClockTick() {
    const RunEvents events = run_->tick();
    clockLabel->setCaption(ClockCaption(run_->elapsedSeconds()));
    Show(events);
}

void TypingScreen::ShowTimeLimit() {
    // Two blanks keep the place of the arrows that timeLimitArrows draws over them.
    const QString head = QString("Alt ") + ArrowPlaceholder;
    // Without permission the hint and the arrows are blanked rather than hidden, and the hint line
    // keeps its place.
    if (!session_.student.timeLimitAllowed) {
        timeLimitHint->setCaption("");
        timeLimitArrows->setCaption("");
        return;
    }
    // A limit of 0 minutes reads as "--". A limit of 5 ends the hint with "(5)".
    timeLimitHint->setCaption(head + " - omezení času (" +
                              (run_->timeLimitMinutes() == 0
                                   ? QString("--")
                                   : QString::number(run_->timeLimitMinutes())) +
                              ")");
    timeLimitArrows->setCaption(QString::fromUtf8("↑↓"));
}

void TypingScreen::ShowTempo(int tempo) {
    metronomeTimer->setInterval(MetronomeInterval(tempo));
    metronomeHint->setCaption(QString("Alt J - metronom (%1)").arg(tempo));
}

// Each beat lights the lamp aqua. With flash on, the flash timer turns it back to olive later;
// without it, the lamp goes olive at once, so the aqua is never seen.
void TypingScreen::OnMetronomeBeat() {
    const TypingRun::Beat beat = run_->metronomeBeat();
    SetBackground(metronomeLight, Colors::Aqua);
    metronomeFlash_ = true;
    if (beat.flash)
        metronomeFlashTimer->start();
    else
        SetBackground(metronomeLight, Colors::Olive);
    if (beat.sound) ErrorBeep();
}

// Starting from true, the first tick only clears the flag. The second tick finds it false, sets
// the lamp olive and stops the timer.
void TypingScreen::OnMetronomeFlashTick() {
    // The light stays on for two ticks of the flash timer.
    const bool wasOn = metronomeFlash_;
    metronomeFlash_ = !metronomeFlash_;
    if (!wasOn) {
        SetBackground(metronomeLight, Colors::Olive);
        metronomeFlashTimer->stop();
    }
}

void TypingScreen::ShowBellPanel() {
    std::string text;
    int error = 0;
    // A missing schedule file is no error: the panel and its shadow are simply hidden.
    if (!fileExists("zvoneni")) {
        bellPanelShadow->hide();
        bellPanel->hide();
        return;
    }
    std::vector<int> bells;
    // The read is capped at 64 KiB. A nonzero error means reading failed; otherwise the text was
    // read and parsing is blamed.
    if (!readFileBytes("zvoneni", text, error, 64 * 1024) || !ParseBellSchedule(text, bells)) {
        // An unreadable schedule only costs the panel; the run goes on.
        bellPanelShadow->hide();
        bellPanel->hide();
        if (error != 0)
            reportIoError(error, "Soubor zvoneni nelze přečíst.");
        else
            showMessage("Soubor zvoneni je poškozený: řádek nezačíná číslem.", "Hlášení",
                        MsgIcon::Warning);
        return;
    }
    bellPanelShadow->show();
    bellPanel->show();
    const QTime now = clocks_.now().time();
    // The time of day is passed as hours times 100 plus minutes, so 9:05 gives 905.
    const BellPanelText panel = ComputeBellPanel(bells, now.hour() * 100 + now.minute());
    nextBellLabel->setCaption(panel.when);
    timeToBellLabel->setCaption(panel.remaining);
    // The remaining time turns red when the panel result is urgent and black otherwise.
    SetTextColor(timeToBellLabel, panel.urgent ? Colors::Red : Colors::Black);
}
