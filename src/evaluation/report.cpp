// The evaluation report: counts, speed, error percentage and marks of the finished run,
// shown on the panel vyhod over the typing area.
#include "app/edition.h"
#include "evaluation/evaluation.h"
#include "evaluation/grading.h"
#include "evaluation/results.h"
#include "menu/tvybod.h"
#include "platform/look.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/tform1.h"
#include "typing/typingstate.h"

#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
// Chosen from CourseEdition when statics are initialised: pink for edition 2, orange otherwise;
// both the outer panel and the lowered inner panel use it.
const QColor EvaluationColor = CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0);
// A result that meets its requirement.
const QColor MetColor = CourseEdition == 2 ? Colors::Blue : Colors::Aqua;

QPushButton* button(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    // Click focus only, so the Tab key never moves keyboard focus onto these buttons.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QGroupBox* groupBox(QWidget* parent, const QString& title, int left, int top, int width,
                    int height) {
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(left, top, width, height);
    return box;
}
} // namespace

void TForm1::CreateEvaluationPanel() {
    // All widgets are built once and left hidden; ShowEvaluation fills the captions and shows
    // vyhod, while obnov sits on the form itself, outside the panel.
    vyhod = new Panel(this, 165, 16, 305, 417, EvaluationColor, Bevel::Raised);
    zahlavi = new QLabel(vyhod);
    zahlavi->setTextFormat(Qt::PlainText);
    zahlavi->setGeometry(29, 24, 236, 16);
    zahlavi->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel3 = new Panel(vyhod, 28, 48, 241, 81, EvaluationColor, Bevel::Lowered);
    pocethr = new AutoLabel(Panel3, 8, 8);
    pocetch = new AutoLabel(Panel3, 8, 25);
    pocetcis = new AutoLabel(Panel3, 8, 42);
    casod = new AutoLabel(Panel3, 8, 60);
    prbox = groupBox(vyhod, "Přesnost - procento (%) chyb ", 28, 142, 241, 57);
    prpopis2 = new AutoLabel(prbox, 54, 19);
    presnost = new AutoLabel(prbox, 54, 37);
    rybox = groupBox(vyhod, "Rychlost - čisté úhozy za minutu ", 28, 208, 241, 57);
    rpopis2 = new AutoLabel(rybox, 56, 16);
    rychlost = new AutoLabel(rybox, 56, 33);
    stisky = new AutoLabel(vyhod, 188, 269, "Grafy - stiskněte");
    znbox = groupBox(vyhod, "Známky ", 28, 282, 241, 70);
    znamkap = new AutoLabel(znbox, 53, 17);
    znamkar = new AutoLabel(znbox, 53, 34);
    znamkac = new AutoLabel(znbox, 53, 51);
    for (AutoLabel* l : {znamkap, znamkar})
        l->setFont(PixelFont("MS Sans Serif", 11, false));
    Graf1p = button(znbox, "Alt P", 160, 15, 73, 17);
    graf2r = button(znbox, "Alt R", 160, 34, 73, 17);
    tldalsi = new ResultsButton(this, vyhod);
    tldalsi->setGeometry(21, 368, 225, 25);
    skryj = button(vyhod, "Skrýt", 258, 368, 33, 25);
    obnov = button(this, "Obnovit ", 552, 429, 81, 25);
    obnov->hide();
    vyhod->hide();
    connect(Graf1p, &QPushButton::clicked, this, &TForm1::Graf1pClick);
    connect(graf2r, &QPushButton::clicked, this, &TForm1::graf2rClick);
    connect(skryj, &QPushButton::clicked, this, &TForm1::skryjClick);
    connect(obnov, &QPushButton::clicked, this, &TForm1::obnovClick);
    skryj->installEventFilter(this);
    obnov->installEventFilter(this);
}

// ShowEvaluation calls this only after the panel is shown; besides stopping the three timers it
// recolours panelm.
void TForm1::StopRunTimers() {
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    SetBackground(panelm, Colors::Olive);
}

void TForm1::ShowEvaluation() {
    ReadWritingClock();
    WarningBeepOn = true;
    if (HasDictation) {
        EndDictation();
        Labelml->hide();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{popiskl, popismet, popiskonec, popisrych, pssipky})
        w->hide();
    popiskl->setCaption("Alt D - klávesnice");
    KeepInputFocus = false;

    // The same moment goes into EvaluationStamp, so the result record carries the date and time
    // shown in the heading.
    const QDateTime now = CurrentDateTime();
    EvaluationStamp = now;
    // A Czech short date and long time whatever the process locale: 7.12.2026, 9:05:03.
    zahlavi->setText("Vyhodnocení dne  " + now.date().toString(u"d.M.yyyy") + "  v  " +
                     now.time().toString(u"H:mm:ss"));
    casod->setCaption("Čas psaní odstavce [min:sec]         " + cas->text().mid(8, 5));
    pocethr->setCaption("Počet hrubých úhozů (jmenovitých)     " + QString::number(GrossStrokes));
    pocetch->setCaption("Počet chyb x 10                                   " +
                        QString::number(static_cast<std::int64_t>(ErrorCount) * 10));
    // Net strokes are gross strokes minus ten per error, in 64 bits so the product cannot
    // overflow; a negative net is shown as 0. Example: 1000 strokes with 12 errors give 880.
    const std::int64_t net = static_cast<std::int64_t>(GrossStrokes) - 10LL * ErrorCount;
    pocetcis->setCaption(net < 0 ? QString("Počet čistých úhozů                              0")
                                 : "Počet čistých úhozů                             " +
                                       QString::number(net));
    const SpeedRow& row = ThresholdsOfTest(TestNumber);
    rpopis2->setCaption("Minimální:     " + QString::number(row.minimum));
    prpopis2->setCaption("Dovolené:    1.00% ");

    ShowPointer();
    vyhod->show();
    vyhod->raise();
    StopRunTimers();

    // A run of less than a second counts as one second: the speed stays finite.
    NetSpeed = std::max(0.0, static_cast<double>(net) / std::max(ElapsedSeconds, 1) * 60);
    // A speed equal to the minimum still counts as not met and shows yellow. Example of the speed:
    // 880 net strokes in 176 s give 880 / 176 × 60 = 300 per minute.
    SetTextColor(rychlost, row.minimum >= NetSpeed ? Colors::Yellow : MetColor);
    rychlost->setCaption("Skutečná:" + QString::fromStdString(FormatFixed(NetSpeed, 0, 8)));
    // With no strokes at all the percentage is set to 1.2, above the 1.00 % allowed, so it shows
    // yellow; exactly 1.00 % still counts as met.
    ErrorPercent = GrossStrokes > 0 ? static_cast<double>(ErrorCount) / GrossStrokes * 100 : 1.2;
    SetTextColor(presnost, ErrorPercent > 1.0 ? Colors::Yellow : MetColor);
    presnost->setCaption("Skutečné:" + QString::fromStdString(FormatFixed(ErrorPercent, 2, 8)) +
                         "%");

    // Sets the mark texts the three captions below read, so they must come after this call.
    ComputeMarks(ErrorPercent, NetSpeed);
    znamkap->setCaption("Přesnost:        " + QString::fromStdString(AccuracyMarkText));
    znamkar->setCaption("Rychlost:        " + QString::fromStdString(SpeedMarkText));
    znamkac->setCaption("Výsledná:   " + QString::fromStdString(OverallMarkText));

    // A practice run ends with Alt K; a graded run tells the student to call the teacher, and 'Q'
    // becomes the key that ends the evaluation.
    if (PracticeMode) {
        tldalsi->setText("Ukončení hodnocení - stiskněte Alt K");
        ResultsEndKey = 'K';
    } else {
        tldalsi->setText("!!! Zavolejte vyučujícího !!!");
        ResultsEndKey = 'Q';
    }
    tldalsi->setFocus();
}
