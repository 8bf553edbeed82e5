// The clock with its optional time limit, the school-bell panel and the metronome.
#include "platform/files.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "core/clock.h"
#include "typing/typingscreen.h"
#include "typing/typingstate.h"

#include <QTimer>
#include <algorithm>

void ErrorBeep() {
    PlayTone(900, 80);
}
void MarginBeep() {
    PlayTone(1200, 80);
}

void TypingScreen::ReadWritingClock() {
    // Only while the writing runs: after the evaluation the time stays as it was evaluated.
    if (!clockTimer->isActive()) return;
    const std::int64_t seconds = (MonotonicMilliseconds() - writingStartedMs_) / 1000;
    // With a time limit the writing time is never longer than the limit.
    const std::int64_t limit = TimeLimitMinutes != 0 ? TimeLimitMinutes * 60 : seconds;
    ElapsedSeconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, limit));
    clockLabel->setCaption(ClockCaption(ElapsedSeconds));
}

void TypingScreen::OnClockTick() {
    ReadWritingClock();
    if (TimeLimitMinutes != 0 && ElapsedSeconds >= TimeLimitMinutes * 60) {
        keyboardPanel->hide();
        TimeUp = true;
        ShowEvaluation();
    }
}

void TypingScreen::ShowTimeLimit() {
    // Two blanks keep the place of the arrows that timeLimitArrows draws over them.
    const QString head = QString("Alt ") + ArrowPlaceholder;
    if (!TimeLimitAllowed) {
        timeLimitHint->setCaption("");
        timeLimitArrows->setCaption("");
        return;
    }
    timeLimitHint->setCaption(
        head + " - omezení času (" +
        (TimeLimitMinutes == 0 ? QString("--") : QString::number(TimeLimitMinutes)) + ")");
    timeLimitArrows->setCaption(QString::fromUtf8("↑↓"));
}

void TypingScreen::ChangeTimeLimit(int delta) {
    TimeLimitMinutes = std::clamp(TimeLimitMinutes + delta, 0, MaxTimeLimit);
    ShowTimeLimit();
}

void TypingScreen::ChangeTempo(int delta) {
    MetronomeTempo =
        static_cast<std::uint16_t>(std::clamp(MetronomeTempo + delta, MinTempo, MaxTempo));
    metronomeTimer->setInterval(MetronomeInterval(MetronomeTempo));
    metronomeHint->setCaption(QString("Alt J - metronom (%1)").arg(MetronomeTempo));
}

void TypingScreen::OnMetronomeBeat() {
    SetBackground(metronomeLight, Colors::Aqua);
    MetronomeFlash = true;
    // Above 200 beats a minute the flash would merge with the next one.
    if (MetronomeTempo > 200)
        SetBackground(metronomeLight, Colors::Olive);
    else
        metronomeFlashTimer->start();
    if (MetronomeSound) ErrorBeep();
}

void TypingScreen::OnMetronomeFlashTick() {
    const bool wasOn = MetronomeFlash;
    MetronomeFlash = !MetronomeFlash;
    if (!wasOn) {
        SetBackground(metronomeLight, Colors::Olive);
        metronomeFlashTimer->stop();
    }
}

void TypingScreen::ShowBellPanel() {
    std::string text;
    int error = 0;
    if (!fileExists("zvoneni")) {
        bellPanelShadow->hide();
        bellPanel->hide();
        return;
    }
    std::vector<int> bells;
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
    const QTime now = CurrentDateTime().time();
    const BellPanelText panel = ComputeBellPanel(bells, now.hour() * 100 + now.minute());
    nextBellLabel->setCaption(panel.when);
    timeToBellLabel->setCaption(panel.remaining);
    SetTextColor(timeToBellLabel, panel.urgent ? Colors::Red : Colors::Black);
}
