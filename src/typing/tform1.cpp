/*
 * Builds the typing screen and the input line that feeds it. InputLine does no editing of its own:
 * each key press goes through its translator into a key code for psradekKeyDown and characters for
 * psradekKeyPress, and only then is a character appended. Mouse, input-method, context-menu and
 * shortcut paths are swallowed. TForm1 lays out its widgets at fixed pixel positions. On every
 * showing, FormActivate loads the test text and PrepareRun resets the shared run state from
 * typingstate.h along with the widgets. StartWriting stamps the monotonic start time and starts
 * the clock. closeEvent lets the window close only while the start panel or the evaluation panel
 * is visible.
 */
#include "typing/tform1.h"

#include "app/edition.h"
#include "app/windows.h"
#include "menu/tvorlenek.h"
#include "menu/tvybod.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/clock.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
#include "typing/typingstate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// Row k of the error marks stands at RowTop + RowSpacing*(k-1), so row 1 is at 104 and row 10 at
// 410; each row's written line sits RowHeight above it, at 87 for row 1.
constexpr int RowTop = 104;
constexpr int RowSpacing = 34;
constexpr int RowHeight = 17;
constexpr int RowWidth = 621; // 69 columns of 9 pixels: the marks and the error total

// Plain-text format keeps typed characters such as '<' from being read as markup; a null
// background leaves the parent's colour showing through.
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

// The 66-character cap keeps the typed line within the error-mark columns.
InputLine::InputLine(TForm1* form) : QLineEdit(form), form_(form) {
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
    // With input methods off, together with the two overrides below, composed text can never
    // bypass the key handlers.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// The whole text is replaced with itself plus one byte converted through toQString, which also
// puts the cursor at the end; deselect leaves nothing selected for the next key to overwrite.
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
    // Accepting ShortcutOverride makes Qt deliver the key here as an ordinary key press, so the
    // Alt hints reach the form's handlers instead of any shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void InputLine::keyPressEvent(QKeyEvent* e) {
    // A single stroke may carry a key code, several characters or neither.
    const KeyStroke stroke = translator_.press(e->key(), e->modifiers(), e->text());
    int key = stroke.keyCode;
    if (key != 0) form_->psradekKeyDown(key, stroke.shift);
    for (const char c : stroke.chars) {
        auto ch = static_cast<std::uint8_t>(c);
        // The handler takes the byte by reference and may change it or set it to 0; the test below
        // sees the changed value, so a zeroed byte is never appended.
        form_->psradekKeyPress(ch);
        // A CR ends the line and is never inserted into the one-line input.
        if (ch != 0 && ch != '\r') appendChar(ch);
    }
    e->accept();
}

void InputLine::keyReleaseEvent(QKeyEvent* e) {
    const KeyStroke stroke = translator_.release(e->key(), e->modifiers(), e->text());
    if (stroke.keyCode != 0) form_->psradekKeyUp(stroke.keyCode, stroke.shift);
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
    if (e->button() != Qt::LeftButton) form_->psradekMouseDown();
    e->accept();
}

// Mouse presses and releases are consumed, so a click never selects text or moves the caret.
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

// The base handler runs first; psradekExit then decides whether the focus is pulled back.
void InputLine::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    form_->psradekExit();
}

TForm1::TForm1() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Psaní lekcí");
    setFont(PixelFont("MS Sans Serif", 11, true));
    SetBackground(this, Colors::Olive);
    FormCreate();
}

// Every position is absolute within the fixed 640×455 window.
void TForm1::FormCreate() {
    const QFont regular = PixelFont("MS Sans Serif", 11, false);
    resize(640, 455);

    popisl = new AutoLabel(this, 16, 8, "Test");
    popisl->setFont(PixelFont("Times New Roman", 21, true));
    SetTextColor(popisl, Colors::Maroon);
    popisodz = new AutoLabel(this, 116, 8);
    SetTextColor(popisodz, Colors::Red);
    popisra = new AutoLabel(this, 116, 24);
    SetTextColor(popisra, Colors::Black);
    popisraz = new AutoLabel(this, 252, 24);
    popisoduh = new AutoLabel(this, 350, 8);
    popisn = new AutoLabel(this, 350, 24, "Počet napsaných úhozů: ");
    naps = new AutoLabel(this, 486, 24, "0");
    cas = new AutoLabel(this, 531, 8, "Čas je  00:00");
    popissl = new AutoLabel(this, 531, 24, "Sloupec: ");
    sloupec = new AutoLabel(this, 587, 24, "0");
    // The counters are regular; the font change resizes them to their captions.
    for (AutoLabel* l : {popisraz, popisoduh, popisn, naps, cas, popissl, sloupec}) {
        l->setFont(regular);
        l->setCaption(l->text());
    }

    panelm = new Panel(this, 10, 35, 10, 12, Colors::Olive, Bevel::None);

    Panel2 = new Panel(this, 8, 70, 601, 2, Colors::Silver, Bevel::Lowered);
    posice = textRow(this, 8, 70, 601, Colors::Silver, nullptr);
    // The ruler marks every fifth column with a comma and every tenth with its tens digit.
    posice->setText("....,....1....,....2....,....3....,....4....,....5....,....6....,");

    // Index 0 of chradek and pspopis is left unused, so row numbers match CurrentLine.
    for (int k = 1; k <= 10; ++k) {
        chradek[k] =
            textRow(this, 8, RowTop + RowSpacing * (k - 1), RowWidth, Colors::Silver, nullptr);
    }
    // Finished lines stand over their rows, one pixel left of the marks' text, as wide.
    for (int k = 1; k <= 9; ++k) {
        pspopis[k] = textRow(this, chradek[k]->x() - 1, chradek[k]->y() - RowHeight, RowWidth,
                             Colors::White, &Colors::Black);
        pspopis[k]->hide();
    }
    pspopisk = textRow(this, 8, 0, 601, Colors::White, &Colors::Black);
    pspopisk->hide();

    psradek = new InputLine(this);
    // Only the size is set here; PrepareRun places the line over row 1.
    psradek->resize(601, RowHeight + 1);
    predloha = textRow(this, 8, 52, 597, Colors::Black, &Colors::Aqua);
    chyby = new AutoLabel(this, 606, 56, "chyby");
    SetTextColor(chyby, Colors::Maroon);

    cara = new Panel(this, 7, 51, 2, 361, Colors::Silver, Bevel::None);
    carach = new Panel(this, 608, 70, 2, 342, Colors::Silver, Bevel::None);

    Panel1 = new Panel(this, 0, 0, 12, RowHeight, Colors::Black, Bevel::None);
    Panel1->setFont(TypingFont());
    SetTextColor(Panel1, Colors::Red);
    Panel1->hide();

    // Each shadow is created before its panel, so it stacks underneath. The start shadow is offset
    // 13 px right and 8 down, and the bell-panel shadow 16 and 16.
    Panelstin = new Panel(this, 229, 144, 220, 97, Colors::Black, Bevel::None);
    Panelstart = new Panel(this, 216, 136, 217, 89, Colors::Silver);
    panelstart1 = new AutoLabel(Panelstart, 14, 23, "Připravte se a stiskněte mezerník.");
    panelstart2 = new AutoLabel(Panelstart, 11, 57, "Od toho okamžiku běží čas psaní !");

    Panelzvs = new Panel(this, 232, 296, 217, 60, Colors::Black, Bevel::None);
    Panelzv = new Panel(this, 216, 280, 217, 60, Colors::Aqua);
    popiszvc = new AutoLabel(Panelzv, 12, 12);
    Popiszv = new AutoLabel(Panelzv, 12, 34);

    popiskl = hintLabel(this, 5, 439, "Alt D - klávesnice");
    Labelml = hintLabel(this, 160, 426, "Alt S - bez diktátu");
    Labelml->hide();
    popismet = hintLabel(this, 160, 439, "Alt J - metronom");
    popiskonec = hintLabel(this, 301, 439, "Alt K - předčasné ukončení");
    popisrych = hintLabel(this, 472, 439);
    pssipky = hintLabel(this, 492, 439);

    // Timer1 refreshes the clock and Timer2 drives the metronome, with its interval set in
    // PrepareRun. Timer3 ticks every 20 ms.
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    // Current systems have fine timer ticks: the clock always counts whole seconds.
    Timer1->setInterval(1000);
    Timer3->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);

    // The keyboard picture is created after the evaluation panel, so it stacks above it when
    // shown.
    CreateEvaluationPanel();

    Panelkl = new Panel(this, 50, 20, 548, 388, Colors::Silver);
    klavesnice = new QLabel(Panelkl);
    klavesnice->setGeometry(4, 4, 540, 380);
    klavesnice->setPixmap(QPixmap(existingHostPath("obrklav.BMP")));
    Panelkl->hide();

    Panelstart->show();
    Panelstin->show();
}

// Because this runs on every showing, each showing of the dialog prepares a fresh run.
void TForm1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void TForm1::FormActivate() {
    popisl->setText("Test " + QString::number(TestNumber));
    popisl->adjustSize();
    popisodz->setCaption(PracticeMode ? "Test se píše na procvičení" : "");
    // A test text that cannot be used was reported; the run does not start.
    if (!LoadTestText()) {
        // The reject waits for the event loop, so it never runs inside the showing itself.
        QTimer::singleShot(0, this, [this] {
            Panelstart->show();
            reject();
        });
        return;
    }
    ScanParagraph();
    vorlenek->Panel1->setText(" Psaní testů                  Uživatel: " + toQString(StudentName));
    PrepareRun();
    // On a 1920×1080 screen this gives x = (1920−640)/2 = 640 and y = (1080−480)/2 + 25 = 325. The
    // flag is cleared so that later activations keep the window where it is.
    if (PlaceTypingScreen) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        setGeometry((screen.width() - 640) / 2, (screen.height() - 480) / 2 + 25, 640, 455);
        PlaceTypingScreen = false;
    }
}

// Resets the shared run globals and every widget for a new run, leaving the start panel up with
// the metronome running.
void TForm1::PrepareRun() {
    TimeLimitMinutes = 0;
    TimeUp = false;
    WaitingForStart = true;
    MetronomeTempo = static_cast<std::uint16_t>(StartTempo(TestNumber));
    MetronomeSound = true;
    // Dictation flags exist only in the dictation edition; DictationAllowed starts from whether
    // dictation is available.
    if (HasDictation) {
        DictationActive = false;
        DictationPaused = false;
        MetronomeSoundSaved = true;
        DictationAllowed = DictationAvailable;
    }
    Timer2->setInterval(MetronomeInterval(MetronomeTempo));
    if (HasDictation) {
        Labelml->setCaption("Alt S - bez diktátu");
        SetTextColor(Labelml, DictationAllowed ? Colors::Aqua : Colors::Silver);
        Labelml->show();
    }
    // The caption is read back from the timer's interval, so it shows the tempo that interval
    // actually produces.
    popismet->setCaption(QString("Alt J - metronom (%1)").arg(TempoOfInterval(Timer2->interval())));
    ShowTimeLimit();
    SetTextColor(popisrych, Colors::Aqua);
    SetTextColor(pssipky, Colors::Aqua);
    ShowBellPanel();
    Panelstart->show();
    Panelstin->show();
    psradek->show();
    KeepInputFocus = true;
    chyby->setCaption("chyby");
    sloupec->setCaption("0");
    for (int k = 1; k <= 10; ++k)
        chradek[k]->clear();
    for (int k = 1; k <= 9; ++k)
        pspopis[k]->hide();
    pspopisk->hide();
    // The marks are cleared to 66 spaces, one per column of the input line.
    ErrorMarks.assign(ErrorMarksWidth, ' ');
    LastKeyWrong = false;
    ErrorCount = 0;
    WrongKeysHere = 0;
    RingPending = false;
    CurrentLine = 1;
    CaretOffset = 0;
    // The line sits 3 px left of row 1 and RowHeight above it, at (5, 87) for row 1 at (8, 104).
    // The cursor line and the template are aligned to it next, at x 7 and 8.
    psradek->setGeometry(chradek[1]->x() - 3, chradek[1]->y() - RowHeight, 601,
                         chradek[1]->height() + 1);
    psradek->clear();
    cara->move(psradek->x() + 2, cara->y());
    predloha->move(psradek->x() + 3, predloha->y());
    BuildTemplateLine();
    CurrentErrorLabel = chradek[1];
    ShowProgress();
    ElapsedSeconds = 0;
    // ParagraphStrokes and ParagraphLines are indexed by CurrentParagraph.
    popisoduh->setCaption("Počet úhozů v testu:          " +
                          QString::number(ParagraphStrokes[CurrentParagraph]));
    GrossStrokes = 0;
    naps->setCaption("0");
    // The metronome already ticks on the start panel, before the clock starts.
    Timer2->start();
    vyhod->hide();
    obnov->hide();
    Panelkl->hide();
    popiskl->setCaption("Alt D - klávesnice");
    HidePointer();
    cas->setCaption(ClockCaption(0));
    // The focus is set last, after the line has been moved and cleared.
    psradek->setFocus();
}

void TForm1::ShowProgress() {
    popisra->setCaption("Píše se řádek č. " + QString::number(CurrentLine));
    popisraz->setCaption("řádků zbývá " +
                         QString::number(ParagraphLines[CurrentParagraph] - CurrentLine));
}

void TForm1::StartWriting() {
    // The pointer is moved to the window's top-right corner, out of the way.
    MovePointer(x() + width(), y());
    popiskonec->hide();
    // The start time is stamped before Timer1 starts, so the first tick already measures from it.
    writingStartedMs_ = MonotonicMilliseconds();
    Timer1->start();
    Panelstart->hide();
    Panelstin->hide();
    Panelzv->hide();
    Panelzvs->hide();
    WaitingForStart = false;
    SetTextColor(popisrych, Colors::Silver);
    SetTextColor(pssipky, Colors::Silver);
    if (HasDictation) {
        // Once writing has begun, dictation can no longer be switched, and its hint turns silver.
        DictationAllowed = false;
        SetTextColor(Labelml, Colors::Silver);
    }
    ClearLockKeys();
    if (HasDictation) StartDictation();
}

// Refocusing waits for the event loop, because the focus change is still in progress; both
// conditions are checked again then, since the run may have ended in between.
void TForm1::psradekExit() {
    if (KeepInputFocus && isVisible())
        QTimer::singleShot(0, psradek, [this] {
            if (KeepInputFocus && isVisible()) psradek->setFocus();
        });
}

void TForm1::psradekMouseDown() {
    showMessage("Nedovolený příkaz", "Hlášení", MsgIcon::Stop);
}

void TForm1::mousePressEvent(QMouseEvent* e) {
    psradekMouseDown();
    e->accept();
}

void TForm1::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter must not close the window behind the handlers' back.
    e->accept();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // The window can close only before writing starts or once results are shown. It stops the
    // clock and the metronome, and the menu header returns to the selection text.
    if (Panelstart->isVisible() || vyhod->isVisible()) {
        Timer1->stop();
        Timer2->stop();
        SetBackground(panelm, Colors::Olive);
        Panel1->hide();
        vorlenek->Panel1->setText(MenuHeaderSelect);
        e->accept();
        QDialog::closeEvent(e);
        return;
    }
    // Writing is in progress: the window stays.
    e->ignore();
    psradek->setFocus();
}
