// The clock with its optional time limit, the school-bell panel and the metronome.
#include "platform/files.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/sound.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/clock.h"
#include "typing/tform1.h"
#include "typing/typingstate.h"

#include <QTimer>
#include <algorithm>

void ErrorBeep() {
    PlayTone(900, 80);
}
void MarginBeep() {
    PlayTone(1200, 80);
}

void TForm1::ReadWritingClock() {
    // Only while the writing runs: after the evaluation the time stays as it was evaluated.
    if (!Timer1->isActive()) return;
    const std::int64_t seconds = (MonotonicMilliseconds() - writingStartedMs_) / 1000;
    // With a time limit the writing time is never longer than the limit.
    const std::int64_t limit = TimeLimitMinutes != 0 ? TimeLimitMinutes * 60 : seconds;
    ElapsedSeconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, limit));
    cas->setCaption(ClockCaption(ElapsedSeconds));
}

void TForm1::Timer1Timer() {
    ReadWritingClock();
    if (TimeLimitMinutes != 0 && ElapsedSeconds >= TimeLimitMinutes * 60) {
        Panelkl->hide();
        TimeUp = true;
        ShowEvaluation();
    }
}

void TForm1::ShowTimeLimit() {
    // Two blanks keep the place of the arrows that pssipky draws over them.
    const QString head = QString("Alt ") + ArrowPlaceholder;
    if (!TimeLimitAllowed) {
        popisrych->setCaption("");
        pssipky->setCaption("");
        return;
    }
    popisrych->setCaption(
        head + " - omezení času (" +
        (TimeLimitMinutes == 0 ? QString("--") : QString::number(TimeLimitMinutes)) + ")");
    pssipky->setCaption(QString::fromUtf8("↑↓"));
}

void TForm1::ChangeTimeLimit(int delta) {
    TimeLimitMinutes = std::clamp(TimeLimitMinutes + delta, 0, MaxTimeLimit);
    ShowTimeLimit();
}

void TForm1::ChangeTempo(int delta) {
    MetronomeTempo =
        static_cast<std::uint16_t>(std::clamp(MetronomeTempo + delta, MinTempo, MaxTempo));
    Timer2->setInterval(MetronomeInterval(MetronomeTempo));
    popismet->setCaption(QString("Alt J - metronom (%1)").arg(MetronomeTempo));
}

void TForm1::Timer2Timer() {
    SetBackground(panelm, Colors::Aqua);
    MetronomeFlash = true;
    // Above 200 beats a minute the flash would merge with the next one.
    if (MetronomeTempo > 200)
        SetBackground(panelm, Colors::Olive);
    else
        Timer3->start();
    if (MetronomeSound) ErrorBeep();
}

void TForm1::Timer3Timer() {
    const bool wasOn = MetronomeFlash;
    MetronomeFlash = !MetronomeFlash;
    if (!wasOn) {
        SetBackground(panelm, Colors::Olive);
        Timer3->stop();
    }
}

void TForm1::ShowBellPanel() {
    std::string text;
    int error = 0;
    if (!fileExists("zvoneni")) {
        Panelzvs->hide();
        Panelzv->hide();
        return;
    }
    std::vector<int> bells;
    if (!readFileBytes("zvoneni", text, error, 64 * 1024) || !ParseBellSchedule(text, bells)) {
        // An unreadable schedule only costs the panel; the run goes on.
        Panelzvs->hide();
        Panelzv->hide();
        if (error != 0)
            reportIoError(error, "Soubor zvoneni nelze přečíst.");
        else
            showMessage("Soubor zvoneni je poškozený: řádek nezačíná číslem.", "Hlášení",
                        MsgIcon::Warning);
        return;
    }
    Panelzvs->show();
    Panelzv->show();
    const QTime now = CurrentDateTime().time();
    const BellPanelText panel = ComputeBellPanel(bells, now.hour() * 100 + now.minute());
    popiszvc->setCaption(panel.when);
    Popiszv->setCaption(panel.remaining);
    SetTextColor(Popiszv, panel.urgent ? Colors::Red : Colors::Black);
}
