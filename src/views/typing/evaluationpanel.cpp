#include "views/typing/evaluationpanel.h"

#include "core/clock.h"
#include "core/edition.h"
#include "platform/keyboard.h"

#include <QGroupBox>
#include <QKeyEvent>

namespace {
const QColor EvaluationColor = CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0);
// A result that meets its requirement.
const QColor MetColor = CourseEdition == 2 ? colors::Blue : colors::Aqua;

QGroupBox* groupBox(QWidget* parent, const QString& title, int left, int top, int width,
                    int height) {
    auto* box = new QGroupBox(title, parent);
    box->setGeometry(left, top, width, height);
    return box;
}
} // namespace

QPushButton* panelButton(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

ResultsButton::ResultsButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void ResultsButton::keyPressEvent(QKeyEvent* e) {
    const KeyStroke stroke = KeyTranslator().press(e->key(), e->modifiers(), e->text());
    if (onKey) onKey(stroke.keyCode, stroke.shift);
    e->accept();
}

EvaluationPanel::EvaluationPanel(QWidget* screen)
    : Panel(screen, 165, 16, 305, 417, EvaluationColor, Bevel::Raised) {
    evaluationHeader = new QLabel(this);
    evaluationHeader->setTextFormat(Qt::PlainText);
    evaluationHeader->setGeometry(29, 24, 236, 16);
    evaluationHeader->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    countsPanel = new Panel(this, 28, 48, 241, 81, EvaluationColor, Bevel::Lowered);
    grossStrokesLabel = new AutoLabel(countsPanel, 8, 8);
    errorsTimesTenLabel = new AutoLabel(countsPanel, 8, 25);
    netStrokesLabel = new AutoLabel(countsPanel, 8, 42);
    writingTimeLabel = new AutoLabel(countsPanel, 8, 60);
    accuracyBox = groupBox(this, "Přesnost - procento (%) chyb ", 28, 142, 241, 57);
    allowedErrorsLabel = new AutoLabel(accuracyBox, 54, 19);
    errorPercentLabel = new AutoLabel(accuracyBox, 54, 37);
    speedBox = groupBox(this, "Rychlost - čisté úhozy za minutu ", 28, 208, 241, 57);
    minimumSpeedLabel = new AutoLabel(speedBox, 56, 16);
    speedLabel = new AutoLabel(speedBox, 56, 33);
    graphKeysLabel = new AutoLabel(this, 188, 269, "Grafy - stiskněte");
    marksBox = groupBox(this, "Známky ", 28, 282, 241, 70);
    accuracyMarkLabel = new AutoLabel(marksBox, 53, 17);
    speedMarkLabel = new AutoLabel(marksBox, 53, 34);
    overallMarkLabel = new AutoLabel(marksBox, 53, 51);
    for (AutoLabel* l : {accuracyMarkLabel, speedMarkLabel})
        l->setFont(pixelFont("MS Sans Serif", 11, false));
    accuracyGraphButton = panelButton(marksBox, "Alt P", 160, 15, 73, 17);
    speedGraphButton = panelButton(marksBox, "Alt R", 160, 34, 73, 17);
    endButton = new ResultsButton(this);
    endButton->setGeometry(21, 368, 225, 25);
    hideButton = panelButton(this, "Skrýt", 258, 368, 33, 25);
    hide();
    endButton->onKey = [this](int key, ShiftState shift) {
        if (onKey) onKey(key, shift);
    };
}

void EvaluationPanel::showResult(const Evaluation& e, bool practice) {
    const QDateTime& now = e.stamp;
    // A Czech short date and long time whatever the process locale: 7.12.2026, 9:05:03.
    evaluationHeader->setText("Vyhodnocení dne  " + now.date().toString(u"d.M.yyyy") + "  v  " +
                              now.time().toString(u"H:mm:ss"));
    writingTimeLabel->setCaption("Čas psaní odstavce [min:sec]         " +
                                 clockCaption(e.writingSeconds).mid(8, 5));
    grossStrokesLabel->setCaption("Počet hrubých úhozů (jmenovitých)     " +
                                  QString::number(e.grossStrokes));
    errorsTimesTenLabel->setCaption("Počet chyb x 10                                   " +
                                    QString::number(static_cast<std::int64_t>(e.errors) * 10));
    netStrokesLabel->setCaption(e.netStrokes < 0
                                    ? QString("Počet čistých úhozů                              0")
                                    : "Počet čistých úhozů                             " +
                                          QString::number(e.netStrokes));
    const SpeedRow& row = thresholdsOfTest(ThisCourse, e.test);
    minimumSpeedLabel->setCaption("Minimální:     " + QString::number(row.minimum));
    allowedErrorsLabel->setCaption("Dovolené:    1.00% ");

    setTextColor(speedLabel, row.minimum >= e.netSpeed ? colors::Yellow : MetColor);
    speedLabel->setCaption("Skutečná:" + QString::fromStdString(formatFixed(e.netSpeed, 0, 8)));
    setTextColor(errorPercentLabel, e.errorPercent > 1.0 ? colors::Yellow : MetColor);
    errorPercentLabel->setCaption(
        "Skutečné:" + QString::fromStdString(formatFixed(e.errorPercent, 2, 8)) + "%");
    accuracyMarkLabel->setCaption("Přesnost:        " +
                                  QString::fromStdString(e.marks.accuracyText));
    speedMarkLabel->setCaption("Rychlost:        " + QString::fromStdString(e.marks.speedText));
    overallMarkLabel->setCaption("Výsledná:   " + QString::fromStdString(e.marks.overallText));

    if (practice) {
        endButton->setText("Ukončení hodnocení - stiskněte Alt K");
        endKey_ = 'K';
    } else {
        endButton->setText("!!! Zavolejte vyučujícího !!!");
        endKey_ = 'Q';
    }
}
