#include "views/typing/typingscreen.h"

#include "app/windows.h"
#include "core/clock.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/session.h"
#include "views/menu/testmenu.h"
#include "platform/files.h"
#include "views/widgets/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/testfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int RowTop = 104;
constexpr int RowSpacing = 34;
constexpr int RowHeight = 17;
constexpr int RowWidth = 621; // 69 columns of 9 pixels: the marks and the error total

QLabel* textRow(QWidget* parent, int left, int top, int width, const QColor& text,
                const QColor* background) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, RowHeight);
    label->setFont(TypingFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextColor(label, text);
    if (background) SetBackground(label, *background);
    return label;
}

AutoLabel* hintLabel(QWidget* parent, int left, int top, const QString& text = {}) {
    auto* label = new AutoLabel(parent, left, top, text);
    SetTextColor(label, Colors::Aqua);
    return label;
}
} // namespace

InputLine::InputLine(TypingScreen* owner) : QLineEdit(owner), owner_(owner) {
    setFrame(false);
    // The text starts 3 pixels in, so typed characters stand over the error marks.
    setTextMargins(1, 0, 0, 0);
    setMaxLength(ErrorMarksWidth);
    setFont(TypingFont());
    SetBackground(this, Colors::Black);
    SetTextColor(this, Colors::White);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void InputLine::appendChar(std::uint8_t c) {
    QLineEdit::setText(text() + toQString(std::string(1, static_cast<char>(c))));
    deselect();
}

bool InputLine::event(QEvent* e) {
    // Tab and Shift+Tab move nowhere and type nothing; shortcuts never steal a key.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void InputLine::keyPressEvent(QKeyEvent* e) {
    const KeyStroke stroke = translator_.press(e->key(), e->modifiers(), e->text());
    if (stroke.keyCode != 0) owner_->KeyDown(stroke.keyCode, stroke.shift);
    for (const char c : stroke.chars) {
        const std::uint8_t inserted = owner_->KeyPress(static_cast<std::uint8_t>(c));
        if (inserted != 0) appendChar(inserted);
    }
    e->accept();
}

void InputLine::keyReleaseEvent(QKeyEvent* e) {
    const KeyStroke stroke = translator_.release(e->key(), e->modifiers(), e->text());
    if (stroke.keyCode != 0) owner_->KeyUp(stroke.keyCode);
    e->accept();
}

void InputLine::inputMethodEvent(QInputMethodEvent* e) {
    e->ignore();
}

QVariant InputLine::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void InputLine::mousePressEvent(QMouseEvent* e) {
    // The left button would start a drag that nothing accepts: the caret never moves.
    if (e->button() != Qt::LeftButton) owner_->RefuseMouse();
    e->accept();
}

void InputLine::mouseReleaseEvent(QMouseEvent* e) {
    setEnabled(true);
    e->accept();
}

void InputLine::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
void InputLine::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}
void InputLine::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
}

void InputLine::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    owner_->ReclaimInputFocus();
}

TypingScreen::TypingScreen(Session& session, const Windows& windows)
    : dictation(session.settings), session_(session), windows_(windows) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Psaní lekcí");
    setFont(PixelFont("MS Sans Serif", 11, true));
    SetBackground(this, Colors::Olive);
    CreateWidgets();
}

void TypingScreen::CreateWidgets() {
    const QFont regular = PixelFont("MS Sans Serif", 11, false);
    resize(640, 455);

    testTitle = new AutoLabel(this, 16, 8, "Test");
    testTitle->setFont(PixelFont("Times New Roman", 21, true));
    SetTextColor(testTitle, Colors::Maroon);
    practiceNote = new AutoLabel(this, 116, 8);
    SetTextColor(practiceNote, Colors::Red);
    currentLineLabel = new AutoLabel(this, 116, 24);
    SetTextColor(currentLineLabel, Colors::Black);
    linesLeftLabel = new AutoLabel(this, 252, 24);
    testStrokesLabel = new AutoLabel(this, 350, 8);
    typedStrokesCaption = new AutoLabel(this, 350, 24, "Počet napsaných úhozů: ");
    typedStrokesLabel = new AutoLabel(this, 486, 24, "0");
    clockLabel = new AutoLabel(this, 531, 8, "Čas je  00:00");
    columnCaption = new AutoLabel(this, 531, 24, "Sloupec: ");
    columnLabel = new AutoLabel(this, 587, 24, "0");
    // The counters are regular; the font change resizes them to their captions.
    for (AutoLabel* l : {linesLeftLabel, testStrokesLabel, typedStrokesCaption, typedStrokesLabel,
                         clockLabel, columnCaption, columnLabel}) {
        l->setFont(regular);
        l->setCaption(l->text());
    }

    metronomeLight = new Panel(this, 10, 35, 10, 12, Colors::Olive, Bevel::None);

    rulerBevel = new Panel(this, 8, 70, 601, 2, Colors::Silver, Bevel::Lowered);
    columnRuler = textRow(this, 8, 70, 601, Colors::Silver, nullptr);
    columnRuler->setText("....,....1....,....2....,....3....,....4....,....5....,....6....,");

    for (int k = 1; k <= 10; ++k) {
        errorMarkRows[k] =
            textRow(this, 8, RowTop + RowSpacing * (k - 1), RowWidth, Colors::Silver, nullptr);
    }
    // Finished lines stand over their rows, one pixel left of the marks' text, as wide.
    for (int k = 1; k <= 9; ++k) {
        finishedLines[k] =
            textRow(this, errorMarkRows[k]->x() - 1, errorMarkRows[k]->y() - RowHeight, RowWidth,
                    Colors::White, &Colors::Black);
        finishedLines[k]->hide();
    }
    lastFinishedLine = textRow(this, 8, 0, 601, Colors::White, &Colors::Black);
    lastFinishedLine->hide();

    inputLine = new InputLine(this);
    inputLine->resize(601, RowHeight + 1);
    templateLine = textRow(this, 8, 52, 597, Colors::Black, &Colors::Aqua);
    errorsHeading = new AutoLabel(this, 606, 56, "chyby");
    SetTextColor(errorsHeading, Colors::Maroon);

    caretLine = new Panel(this, 7, 51, 2, 361, Colors::Silver, Bevel::None);
    errorTotalDivider = new Panel(this, 608, 70, 2, 342, Colors::Silver, Bevel::None);

    wrongKeyPanel = new Panel(this, 0, 0, 12, RowHeight, Colors::Black, Bevel::None);
    wrongKeyPanel->setFont(TypingFont());
    SetTextColor(wrongKeyPanel, Colors::Red);
    wrongKeyPanel->hide();

    startPanelShadow = new Panel(this, 229, 144, 220, 97, Colors::Black, Bevel::None);
    startPanel = new Panel(this, 216, 136, 217, 89, Colors::Silver);
    getReadyLabel = new AutoLabel(startPanel, 14, 23, "Připravte se a stiskněte mezerník.");
    clockStartsLabel = new AutoLabel(startPanel, 11, 57, "Od toho okamžiku běží čas psaní !");

    bellPanelShadow = new Panel(this, 232, 296, 217, 60, Colors::Black, Bevel::None);
    bellPanel = new Panel(this, 216, 280, 217, 60, Colors::Aqua);
    nextBellLabel = new AutoLabel(bellPanel, 12, 12);
    timeToBellLabel = new AutoLabel(bellPanel, 12, 34);

    keyboardHint = hintLabel(this, 5, 439, "Alt D - klávesnice");
    dictationHint = hintLabel(this, 160, 426, "Alt S - bez diktátu");
    dictationHint->hide();
    metronomeHint = hintLabel(this, 160, 439, "Alt J - metronom");
    endEarlyHint = hintLabel(this, 301, 439, "Alt K - předčasné ukončení");
    timeLimitHint = hintLabel(this, 472, 439);
    timeLimitArrows = hintLabel(this, 492, 439);

    clockTimer = new QTimer(this);
    metronomeTimer = new QTimer(this);
    metronomeFlashTimer = new QTimer(this);
    // Current systems have fine timer ticks: the clock always counts whole seconds.
    clockTimer->setInterval(1000);
    metronomeFlashTimer->setInterval(20);
    connect(clockTimer, &QTimer::timeout, this, &TypingScreen::OnClockTick);
    connect(metronomeTimer, &QTimer::timeout, this, &TypingScreen::OnMetronomeBeat);
    connect(metronomeFlashTimer, &QTimer::timeout, this, &TypingScreen::OnMetronomeFlashTick);

    CreateEvaluationPanel();

    keyboardPanel = new Panel(this, 50, 20, 548, 388, Colors::Silver);
    keyboardPicture = new QLabel(keyboardPanel);
    keyboardPicture->setGeometry(4, 4, 540, 380);
    keyboardPicture->setPixmap(QPixmap(existingHostPath("obrklav.BMP")));
    keyboardPanel->hide();

    startPanel->show();
    startPanelShadow->show();
}

void TypingScreen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    OpenTest();
}

void TypingScreen::OpenTest() {
    testTitle->setText("Test " + QString::number(session_.test));
    testTitle->adjustSize();
    practiceNote->setCaption(session_.practice ? "Test se píše na procvičení" : "");
    std::optional<TestParagraph> paragraph = LoadTestParagraph(session_.test);
    // A test text that cannot be used was reported; the run does not start.
    if (!paragraph) {
        QTimer::singleShot(0, this, [this] {
            startPanel->show();
            reject();
        });
        return;
    }
    windows_.menu->headerLine->setText(" Psaní testů                  Uživatel: " +
                                       toQString(session_.student.name));
    run_.emplace(RunSetup{session_.test, std::move(*paragraph), session_.student.timeLimitAllowed,
                          HasDictation && dictation.available},
                 clocks_);
    PrepareRun();
    if (placeOnShow_) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        setGeometry((screen.width() - 640) / 2, (screen.height() - 480) / 2 + 25, 640, 455);
        placeOnShow_ = false;
    }
}

void TypingScreen::PrepareRun() {
    if (HasDictation) {
        dictation.active = false;
        dictation.paused = false;
    }
    metronomeTimer->setInterval(MetronomeInterval(run_->tempo()));
    if (HasDictation) {
        dictationHint->setCaption("Alt S - bez diktátu");
        SetTextColor(dictationHint, run_->dictationAllowed() ? Colors::Aqua : Colors::Silver);
        dictationHint->show();
    }
    metronomeHint->setCaption(
        QString("Alt J - metronom (%1)").arg(TempoOfInterval(metronomeTimer->interval())));
    ShowTimeLimit();
    SetTextColor(timeLimitHint, Colors::Aqua);
    SetTextColor(timeLimitArrows, Colors::Aqua);
    ShowBellPanel();
    startPanel->show();
    startPanelShadow->show();
    inputLine->show();
    keepInputFocus_ = true;
    errorsHeading->setCaption("chyby");
    columnLabel->setCaption("0");
    for (int k = 1; k <= LastRow; ++k)
        errorMarkRows[k]->clear();
    for (int k = 1; k < LastRow; ++k)
        finishedLines[k]->hide();
    lastFinishedLine->hide();
    inputLine->setGeometry(errorMarkRows[1]->x() - 3, errorMarkRows[1]->y() - RowHeight, 601,
                           errorMarkRows[1]->height() + 1);
    inputLine->clear();
    caretLine->move(inputLine->x() + 2, caretLine->y());
    templateLine->move(inputLine->x() + 3, templateLine->y());
    templateLine->setText(toQString(run_->shownTemplateLine()));
    currentErrorRow = errorMarkRows[1];
    ShowProgress();
    testStrokesLabel->setCaption("Počet úhozů v testu:          " +
                                 QString::number(run_->setup().paragraph.strokes));
    typedStrokesLabel->setCaption("0");
    metronomeTimer->start();
    evaluationPanel->hide();
    restoreButton->hide();
    keyboardPanel->hide();
    keyboardHint->setCaption("Alt D - klávesnice");
    HidePointer();
    clockLabel->setCaption(ClockCaption(0));
    inputLine->setFocus();
}

void TypingScreen::ShowProgress() {
    currentLineLabel->setCaption("Píše se řádek č. " + QString::number(run_->line()));
    linesLeftLabel->setCaption("řádků zbývá " + QString::number(run_->lineCount() - run_->line()));
}

void TypingScreen::StartWriting() {
    MovePointer(x() + width(), y());
    endEarlyHint->hide();
    clockTimer->start();
    startPanel->hide();
    startPanelShadow->hide();
    bellPanel->hide();
    bellPanelShadow->hide();
    SetTextColor(timeLimitHint, Colors::Silver);
    SetTextColor(timeLimitArrows, Colors::Silver);
    if (HasDictation) SetTextColor(dictationHint, Colors::Silver);
    ClearLockKeys();
    if (HasDictation) dictation.start();
}

void TypingScreen::ReclaimInputFocus() {
    if (keepInputFocus_ && isVisible())
        QTimer::singleShot(0, inputLine, [this] {
            if (keepInputFocus_ && isVisible()) inputLine->setFocus();
        });
}

void TypingScreen::RefuseMouse() {
    showMessage("Nedovolený příkaz", "Hlášení", MsgIcon::Stop);
}

void TypingScreen::mousePressEvent(QMouseEvent* e) {
    RefuseMouse();
    e->accept();
}

void TypingScreen::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter must not close the window behind the handlers' back.
    e->accept();
}

void TypingScreen::closeEvent(QCloseEvent* e) {
    if (startPanel->isVisible() || evaluationPanel->isVisible()) {
        clockTimer->stop();
        metronomeTimer->stop();
        SetBackground(metronomeLight, Colors::Olive);
        wrongKeyPanel->hide();
        windows_.menu->headerLine->setText(MenuHeaderSelect);
        e->accept();
        QDialog::closeEvent(e);
        return;
    }
    // Writing is in progress: the window stays.
    e->ignore();
    inputLine->setFocus();
}
