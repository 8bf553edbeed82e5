/*
 * Builds the evaluation panel as a raised panel of fixed pixel geometry: a lowered counts panel,
 * three titled boxes of labels, and its buttons. showResult only fills the labels and sets the end
 * key; it does not show the panel. None of the buttons takes focus by Tab. The end button gets
 * keys only after focusEndButton, and it forwards each translated stroke to onKey. The graph
 * buttons call onGraph and the hide button calls onHide. The panel also filters the hide button's
 * events, so losing the focus acts like a click. Every callback is optional and is checked before
 * it is called.
 */
#include "views/typing/evaluationpanel.h"

#include "core/clock.h"
#include "core/edition.h"
#include "platform/keyboard.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <utility>

namespace {
// The panel colour and the met colour are both picked once from CourseEdition, when these
// constants are initialised.
const QColor EvaluationColor = CourseEdition == 2 ? QColor(255, 128, 192) : QColor(255, 128, 0);
// A result that meets its requirement.
const QColor MetColor = CourseEdition == 2 ? colors::Blue : colors::Aqua;

// Places a titled box at fixed coordinates inside parent; the parent owns it through Qt's object
// tree.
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
    // With ClickFocus the button is never reached by Tab, and the keyboard focus stays where it is
    // until the button is clicked.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

ResultsButton::ResultsButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void ResultsButton::keyPressEvent(QKeyEvent* e) {
    // A fresh translator is made for each key, so no state carries from one press to the next.
    // Without onKey the key is still accepted and dropped.
    const KeyStroke stroke = KeyTranslator().press(e->key(), e->modifiers(), e->text());
    if (onKey) onKey(stroke.keyCode, stroke.shift);
    e->accept();
}

EvaluationPanel::EvaluationPanel(QWidget* screen)
    : Panel(screen, 165, 16, 305, 417, EvaluationColor, Bevel::Raised) {
    evaluationHeader_ = new QLabel(this);
    evaluationHeader_->setTextFormat(Qt::PlainText);
    evaluationHeader_->setGeometry(29, 24, 236, 16);
    evaluationHeader_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Child coordinates are relative to their own parent, so the count labels at x 8 sit inside
    // the counts panel, not the whole panel.
    countsPanel_ = new Panel(this, 28, 48, 241, 81, EvaluationColor, Bevel::Lowered);
    grossStrokesLabel_ = new AutoLabel(countsPanel_, 8, 8);
    errorsTimesTenLabel_ = new AutoLabel(countsPanel_, 8, 25);
    netStrokesLabel_ = new AutoLabel(countsPanel_, 8, 42);
    writingTimeLabel_ = new AutoLabel(countsPanel_, 8, 60);
    accuracyBox_ = groupBox(this, "Přesnost - procento (%) chyb ", 28, 142, 241, 57);
    allowedErrorsLabel_ = new AutoLabel(accuracyBox_, 54, 19);
    errorPercentLabel_ = new AutoLabel(accuracyBox_, 54, 37);
    speedBox_ = groupBox(this, "Rychlost - čisté úhozy za minutu ", 28, 208, 241, 57);
    minimumSpeedLabel_ = new AutoLabel(speedBox_, 56, 16);
    speedLabel_ = new AutoLabel(speedBox_, 56, 33);
    graphKeysLabel_ = new AutoLabel(this, 188, 269, "Grafy - stiskněte");
    marksBox_ = groupBox(this, "Známky ", 28, 282, 241, 70);
    accuracyMarkLabel_ = new AutoLabel(marksBox_, 53, 17);
    speedMarkLabel_ = new AutoLabel(marksBox_, 53, 34);
    overallMarkLabel_ = new AutoLabel(marksBox_, 53, 51);
    // Only the accuracy and speed mark labels get the 11-pixel font; the overall mark keeps the
    // inherited one.
    for (AutoLabel* l : {accuracyMarkLabel_, speedMarkLabel_})
        l->setFont(pixelFont("MS Sans Serif", 11, false));
    accuracyGraphButton_ = panelButton(marksBox_, "Alt P", 160, 15, 73, 17);
    speedGraphButton_ = panelButton(marksBox_, "Alt R", 160, 34, 73, 17);
    endButton_ = new ResultsButton(this);
    endButton_->setGeometry(21, 368, 225, 25);
    hideButton_ = panelButton(this, "Skrýt", 258, 368, 33, 25);
    // The panel is built hidden, and nothing in this class shows it.
    hide();
    // The panel's onKey is read when a key arrives, not at construction, so it may be set
    // afterwards.
    endButton_->onKey = [this](int key, ShiftState shift) {
        if (onKey) onKey(key, shift);
    };
    connect(accuracyGraphButton_, &QPushButton::clicked, this, [this] {
        if (onGraph) onGraph(Graph::Accuracy);
    });
    connect(speedGraphButton_, &QPushButton::clicked, this, [this] {
        if (onGraph) onGraph(Graph::Speed);
    });
    connect(hideButton_, &QPushButton::clicked, this, [this] {
        if (onHide) onHide();
    });
    // This filter is what lets eventFilter see the hide button's FocusOut.
    hideButton_->installEventFilter(this);
    nameWidgets();
}

void EvaluationPanel::nameWidgets() {
    // Window tests find the widgets by these names.
    setObjectName("evaluationPanel");
    setObjectNames({
        {evaluationHeader_, "evaluationHeader"},
        {countsPanel_, "countsPanel"},
        {grossStrokesLabel_, "grossStrokesLabel"},
        {errorsTimesTenLabel_, "errorsTimesTenLabel"},
        {netStrokesLabel_, "netStrokesLabel"},
        {writingTimeLabel_, "writingTimeLabel"},
        {accuracyBox_, "accuracyBox"},
        {speedBox_, "speedBox"},
        {marksBox_, "marksBox"},
        {allowedErrorsLabel_, "allowedErrorsLabel"},
        {errorPercentLabel_, "errorPercentLabel"},
        {minimumSpeedLabel_, "minimumSpeedLabel"},
        {speedLabel_, "speedLabel"},
        {graphKeysLabel_, "graphKeysLabel"},
        {accuracyMarkLabel_, "accuracyMarkLabel"},
        {speedMarkLabel_, "speedMarkLabel"},
        {overallMarkLabel_, "overallMarkLabel"},
        {accuracyGraphButton_, "accuracyGraphButton"},
        {speedGraphButton_, "speedGraphButton"},
        {hideButton_, "hideButton"},
        {endButton_, "endButton"},
    });
}

void EvaluationPanel::focusEndButton() {
    endButton_->setFocus();
}

// The check applies only while the parent is visible, so focus lost while the screen is hidden
// does not fire onHide. The event is never consumed and goes on to Panel.
bool EvaluationPanel::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the hide button by any means acts like pressing it.
    if (watched == hideButton_ && event->type() == QEvent::FocusOut &&
        parentWidget()->isVisible() && onHide)
        onHide();
    return Panel::eventFilter(watched, event);
}

void EvaluationPanel::showResult(const Evaluation& e, bool practice) {
    const QDateTime& now = e.stamp;
    // A Czech short date and long time whatever the process locale: 7.12.2026, 9:05:03.
    evaluationHeader_->setText("Vyhodnocení dne  " + now.date().toString(u"d.M.yyyy") + "  v  " +
                               now.time().toString(u"H:mm:ss"));
    // Only five characters from position 8 of the clock caption are shown.
    writingTimeLabel_->setCaption("Čas psaní odstavce [min:sec]         " +
                                  clockCaption(e.writingSeconds).mid(8, 5));
    grossStrokesLabel_->setCaption("Počet hrubých úhozů (jmenovitých)     " +
                                   QString::number(e.grossStrokes));
    // The product is computed in 64 bits, so ten times a large error count cannot overflow.
    errorsTimesTenLabel_->setCaption("Počet chyb x 10                                   " +
                                     QString::number(static_cast<std::int64_t>(e.errors) * 10));
    // A negative net count is shown as 0. The literal keeps the same column layout as the other
    // branch.
    netStrokesLabel_->setCaption(e.netStrokes < 0
                                     ? QString("Počet čistých úhozů                              0")
                                     : "Počet čistých úhozů                             " +
                                           QString::number(e.netStrokes));
    const SpeedRow& row = thresholdsOfTest(ThisCourse, e.test);
    minimumSpeedLabel_->setCaption("Minimální:     " + QString::number(row.minimum));
    // The allowed rate is fixed text. It matches the 1.0 threshold that colours the error
    // percentage below.
    allowedErrorsLabel_->setCaption("Dovolené:    1.00% ");

    // Speed counts as met only when it is strictly above the minimum. With a minimum of 150, a
    // speed of 150 stays yellow and 151 is met.
    setTextColor(speedLabel_, row.minimum >= e.netSpeed ? colors::Yellow : MetColor);
    speedLabel_->setCaption("Skutečná:" + QString::fromStdString(formatFixed(e.netSpeed, 0, 8)));
    // An error percentage of exactly 1.00 still counts as met; 1.01 turns yellow.
    setTextColor(errorPercentLabel_, e.errorPercent > 1.0 ? colors::Yellow : MetColor);
    errorPercentLabel_->setCaption(
        "Skutečné:" + QString::fromStdString(formatFixed(e.errorPercent, 2, 8)) + "%");
    accuracyMarkLabel_->setCaption("Přesnost:        " +
                                   QString::fromStdString(e.marks.accuracyText));
    speedMarkLabel_->setCaption("Rychlost:        " + QString::fromStdString(e.marks.speedText));
    overallMarkLabel_->setCaption("Výsledná:   " + QString::fromStdString(e.marks.overallText));

    // The stored end key is what endKey returns; the button text tells the student which key ends
    // the evaluation.
    if (practice) {
        endButton_->setText("Ukončení hodnocení - stiskněte Alt K");
        endKey_ = 'K';
    } else {
        endButton_->setText("!!! Zavolejte vyučujícího !!!");
        endKey_ = 'Q';
    }
}
