// The typing screen: the test's header, the template line, the rows of finished lines with
// their error marks, the input line, the start, bell and keyboard panels, the hints, the
// clock and the metronome, and the evaluation panel. The run decides; the screen shows.
#include "views/typing/typingscreen.h"

#include "core/clock.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/coursefiles.h"
#include "storage/resultlog.h"
#include "storage/testfile.h"
#include "views/typing/evaluationpanel.h"
#include "views/typing/inputline.h"
#include "views/widgets/filepicture.h"
#include "views/widgets/hints.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {
constexpr int RowTop = 104;
constexpr int RowSpacing = 34;
constexpr int RowHeight = 17;
constexpr int RowWidth = 621; // 69 columns of 9 pixels: the marks and the error total

// Makes one fixed-height row in the typing font. Plain-text format keeps typed characters such as
// '<' from being read as markup. A null background leaves the label without a fill of its own, so
// the ruler and the error marks show the olive view behind them.
QLabel* textRow(QWidget* parent, int left, int top, int width, const QColor& text,
                const QColor* background) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, RowHeight);
    label->setFont(typingFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(label, text);
    if (background) setBackground(label, *background);
    return label;
}

// A hint in the bottom hint line, in aqua. The text may be empty when the caption is filled in
// later, as for the time-limit hint.
AutoLabel* hintLabel(QWidget* parent, int left, int top, const QString& text = {}) {
    auto* label = new AutoLabel(parent, left, top, text);
    setTextColor(label, colors::Aqua);
    return label;
}

// The caret and the wrong-key panel move by one character of the typing font.
constexpr int ColumnWidth = 9;

// Wraps the single byte in a one-character std::string so that it goes through the same toQString
// conversion as the template lines.
QString oneChar(std::uint8_t c) {
    return toQString(std::string(1, static_cast<char>(c)));
}

// For example, a tempo of 120 gives MetronomeHint followed by " (120)".
QString metronomeCaption(int tempo) {
    return MetronomeHint + QString(" (%1)").arg(tempo);
}

// A lower tone than marginBeep. It also serves as the metronome's click in onMetronomeBeat.
void errorBeep() {
    playTone(900, 80);
}
void marginBeep() {
    playTone(1200, 80);
}
} // namespace

TypingScreen::TypingScreen(Surface& surface, Session& session, GraphWindows graphs)
    : View(surface, "Psaní lekcí"), session_(session), graphs_(graphs),
      dictation_(session.settings) {
    setFont(pixelFont("MS Sans Serif", 11, true));
    setBackground(this, colors::Olive);
    createWidgets();
}

// Builds every child widget once, with fixed pixel geometry for a 640 x 455 view. prepareRun later
// repositions and resets the moving parts for each run. Widgets created later are stacked above
// earlier siblings, so each shadow panel is created before its panel and ends up beneath it.
void TypingScreen::createWidgets() {
    const QFont regular = pixelFont("MS Sans Serif", 11, false);
    resize(640, 455);

    testTitle_ = new AutoLabel(this, 16, 8, "Test");
    testTitle_->setFont(pixelFont("Times New Roman", 21, true));
    setTextColor(testTitle_, colors::Maroon);
    practiceNote_ = new AutoLabel(this, 116, 8);
    setTextColor(practiceNote_, colors::Red);
    currentLineLabel_ = new AutoLabel(this, 116, 24);
    setTextColor(currentLineLabel_, colors::Black);
    linesLeftLabel_ = new AutoLabel(this, 252, 24);
    testStrokesLabel_ = new AutoLabel(this, 350, 8);
    typedStrokesCaption_ = new AutoLabel(this, 350, 24, "Počet napsaných úhozů: ");
    typedStrokesLabel_ = new AutoLabel(this, 486, 24, "0");
    clockLabel_ = new AutoLabel(this, 531, 8, "Čas je  00:00");
    columnCaption_ = new AutoLabel(this, 531, 24, "Sloupec: ");
    // Created in the bold font set on the view; the loop below switches these counters to the
    // regular font.
    columnLabel_ = new AutoLabel(this, 587, 24, "0");
    // The counters are regular; the font change resizes them to their captions.
    for (AutoLabel* l : {linesLeftLabel_, testStrokesLabel_, typedStrokesCaption_,
                         typedStrokesLabel_, clockLabel_, columnCaption_, columnLabel_}) {
        l->setFont(regular);
        // Re-setting the same text makes the AutoLabel fit its size to the narrower regular font.
        l->setCaption(l->text());
    }

    // The light starts in the view's own olive, so it is invisible until a metronome beat paints
    // it aqua.
    metronomeLight_ = new Panel(this, 10, 35, 10, 12, colors::Olive, Bevel::None);

    rulerBevel_ = new Panel(this, 8, 70, 601, 2, colors::Silver, Bevel::Lowered);
    columnRuler_ = textRow(this, 8, 70, 601, colors::Silver, nullptr);
    // A comma marks each fifth column and a digit each tenth, so the digit 1 stands over column
    // 10.
    columnRuler_->setText("....,....1....,....2....,....3....,....4....,....5....,....6....,");

    // Index 0 stays unused, so row k is errorMarkRows_[k]. Row tops are 104 + 34 * (k - 1): row 1
    // at 104, row 10 at 410.
    for (int k = 1; k <= 10; ++k) {
        errorMarkRows_[k] =
            textRow(this, 8, RowTop + RowSpacing * (k - 1), RowWidth, colors::Silver, nullptr);
    }
    // Finished lines stand over their rows, one pixel left of the marks' text, as wide.
    for (int k = 1; k <= 9; ++k) {
        // Each finished line sits RowHeight above its marks row. Row 1's marks are at y 104, so
        // finishedLines_[1] is at y 87, which is also where prepareRun puts the input line for the
        // first line.
        finishedLines_[k] =
            textRow(this, errorMarkRows_[k]->x() - 1, errorMarkRows_[k]->y() - RowHeight, RowWidth,
                    colors::White, &colors::Black);
        finishedLines_[k]->hide();
    }
    // The y of 0 is only a starting value; at ParagraphDone the label is moved onto the input
    // line's position.
    lastFinishedLine_ = textRow(this, 8, 0, 601, colors::White, &colors::Black);
    lastFinishedLine_->hide();

    inputLine_ = new InputLine(this);
    inputLine_->onKeyDown = [this](int key, ShiftState shift) { keyDown(key, shift); };
    // The input line inserts whatever byte this returns; 0 means the keystroke puts nothing in.
    inputLine_->onKeyPress = [this](std::uint8_t ch) { return keyPress(ch); };
    inputLine_->onKeyUp = [this](int key) { keyUp(key); };
    inputLine_->onMouseRefused = [this] { refuseMouse(); };
    // Losing focus while a run is written hands it straight back, through reclaimInputFocus.
    inputLine_->onFocusLost = [this] { reclaimInputFocus(); };
    inputLine_->resize(601, RowHeight + 1);
    templateLine_ = textRow(this, 8, 52, 597, colors::Black, &colors::Aqua);
    errorsHeading_ = new AutoLabel(this, 606, 56, ErrorsHeading);
    setTextColor(errorsHeading_, colors::Maroon);

    // The 361-pixel bar reaches from just above the template line down past the last row. Only its
    // x changes, as the caret moves along the input.
    caretLine_ = new Panel(this, 7, 51, 2, 361, colors::Silver, Bevel::None);
    errorTotalDivider_ = new Panel(this, 608, 70, 2, 342, colors::Silver, Bevel::None);

    // Twelve pixels wide, one column of 9 plus a small margin, so it can cover a single character
    // cell.
    wrongKeyPanel_ = new Panel(this, 0, 0, 12, RowHeight, colors::Black, Bevel::None);
    wrongKeyPanel_->setFont(typingFont());
    setTextColor(wrongKeyPanel_, colors::Red);
    wrongKeyPanel_->hide();

    // Each shadow is offset down and to the right of its panel and drawn beneath it.
    startPanelShadow_ = new Panel(this, 229, 144, 220, 97, colors::Black, Bevel::None);
    startPanel_ = new Panel(this, 216, 136, 217, 89, colors::Silver);
    getReadyLabel_ = new AutoLabel(startPanel_, 14, 23, "Připravte se a stiskněte mezerník.");
    clockStartsLabel_ = new AutoLabel(startPanel_, 11, 57, "Od toho okamžiku běží čas psaní !");

    bellPanelShadow_ = new Panel(this, 232, 296, 217, 60, colors::Black, Bevel::None);
    bellPanel_ = new Panel(this, 216, 280, 217, 60, colors::Aqua);
    nextBellLabel_ = new AutoLabel(bellPanel_, 12, 12);
    timeToBellLabel_ = new AutoLabel(bellPanel_, 12, 34);

    keyboardHint_ = hintLabel(this, 5, 439, KeyboardHint);
    dictationHint_ = hintLabel(this, 160, 426, DictationHint);
    dictationHint_->hide();
    metronomeHint_ = hintLabel(this, 160, 439, MetronomeHint);
    endEarlyHint_ = hintLabel(this, 301, 439, EndEarlyHint);
    timeLimitHint_ = hintLabel(this, 472, 439);
    timeLimitArrows_ = hintLabel(this, 492, 439);

    clockTimer_ = new QTimer(this);
    metronomeTimer_ = new QTimer(this);
    metronomeFlashTimer_ = new QTimer(this);
    // Current systems have fine timer ticks: the clock always counts whole seconds.
    clockTimer_->setInterval(1000);
    // This 20 is the flash period; the metronome's own interval comes from the tempo in prepareRun
    // and showTempo.
    metronomeFlashTimer_->setInterval(20);
    connect(clockTimer_, &QTimer::timeout, this, &TypingScreen::onClockTick);
    connect(metronomeTimer_, &QTimer::timeout, this, &TypingScreen::onMetronomeBeat);
    connect(metronomeFlashTimer_, &QTimer::timeout, this, &TypingScreen::onMetronomeFlashTick);

    evaluationPanel_ = new EvaluationPanel(this);
    evaluationPanel_->onKey = [this](int key, ShiftState shift) { handleResultsKey(key, shift); };
    restoreButton_ = panelButton(this, "Obnovit ", 552, 429, 81, 25);
    restoreButton_->hide();
    evaluationPanel_->onGraph = [this](Graph graph) { showGraphs(graph); };
    evaluationPanel_->onHide = [this] { hideEvaluationPanel(); };
    connect(restoreButton_, &QPushButton::clicked, this, &TypingScreen::restoreEvaluationPanel);
    // The filter lets eventFilter restore the panel as soon as the button loses focus.
    restoreButton_->installEventFilter(this);

    keyboardPanel_ = new Panel(this, 50, 20, 548, 388, colors::Silver);
    keyboardPicture_ = new FilePicture(keyboardPanel_, keyboardPicturePath());
    keyboardPicture_->setGeometry(4, 4, 540, 380);
    keyboardPanel_->hide();

    // The start panel is up from the beginning, so closeEvent accepts a close before writing
    // starts.
    startPanel_->show();
    startPanelShadow_->show();
    nameWidgets();
}

void TypingScreen::nameWidgets() {
    // Window tests and the benchmark find the widgets by these names.
    setObjectNames({
        {testTitle_, "testTitle"},
        {practiceNote_, "practiceNote"},
        {currentLineLabel_, "currentLineLabel"},
        {linesLeftLabel_, "linesLeftLabel"},
        {testStrokesLabel_, "testStrokesLabel"},
        {typedStrokesCaption_, "typedStrokesCaption"},
        {typedStrokesLabel_, "typedStrokesLabel"},
        {clockLabel_, "clockLabel"},
        {columnCaption_, "columnCaption"},
        {columnLabel_, "columnLabel"},
        {metronomeLight_, "metronomeLight"},
        {templateLine_, "templateLine"},
        {errorsHeading_, "errorsHeading"},
        {rulerBevel_, "rulerBevel"},
        {columnRuler_, "columnRuler"},
        {inputLine_, "inputLine"},
        {caretLine_, "caretLine"},
        {errorTotalDivider_, "errorTotalDivider"},
        {lastFinishedLine_, "lastFinishedLine"},
        {wrongKeyPanel_, "wrongKeyPanel"},
        {startPanel_, "startPanel"},
        {startPanelShadow_, "startPanelShadow"},
        {getReadyLabel_, "getReadyLabel"},
        {clockStartsLabel_, "clockStartsLabel"},
        {bellPanel_, "bellPanel"},
        {bellPanelShadow_, "bellPanelShadow"},
        {nextBellLabel_, "nextBellLabel"},
        {timeToBellLabel_, "timeToBellLabel"},
        {keyboardPanel_, "keyboardPanel"},
        {keyboardPicture_, "keyboardPicture"},
        {keyboardHint_, "keyboardHint"},
        {dictationHint_, "dictationHint"},
        {metronomeHint_, "metronomeHint"},
        {endEarlyHint_, "endEarlyHint"},
        {timeLimitHint_, "timeLimitHint"},
        {timeLimitArrows_, "timeLimitArrows"},
        {clockTimer_, "clockTimer"},
        {metronomeTimer_, "metronomeTimer"},
        {metronomeFlashTimer_, "metronomeFlashTimer"},
        {restoreButton_, "restoreButton"},
    });
    // Only rows from index 1 are named, matching the one-based use of both arrays.
    for (int k = 1; k <= LastRow; ++k)
        errorMarkRows_[k]->setObjectName(QString("errorMarkRow%1").arg(k));
    for (int k = 1; k < LastRow; ++k)
        finishedLines_[k]->setObjectName(QString("finishedLine%1").arg(k));
}

void TypingScreen::prepare(const QString& recording, bool templateVisible) {
    // When dictation is not built in, the recording path is ignored.
    if (HasDictation) dictation_.useRecording(recording);
    templateLine_->setVisible(templateVisible);
}

QPoint TypingScreen::placeOn(QSize surface) const {
    // Centred as a 640 x 480 screen would be, 25 pixels below the middle.
    return centredOn(surface, QSize(640, 480), 25);
}

// Every showing opens the test afresh, so each time the screen is shown starts a new run.
void TypingScreen::showEvent(QShowEvent* e) {
    View::showEvent(e);
    openTest();
}

void TypingScreen::openTest() {
    testTitle_->setText("Test " + QString::number(session_.test));
    testTitle_->adjustSize();
    practiceNote_->setCaption(session_.practice ? "Test se píše na procvičení" : "");
    // Dropping the old run first means that, while the text loads or after it is refused, key
    // handlers and the close guards find no run.
    run_.reset();
    std::optional<TestParagraph> paragraph = loadTestParagraph(session_.test);
    // A test text that cannot be used was reported; the run does not start.
    if (!paragraph) {
        // The rejection is deferred until showEvent has finished. The start panel is shown so that
        // closeEvent accepts the close.
        QTimer::singleShot(0, this, [this] {
            startPanel_->show();
            reject();
        });
        return;
    }
    // Only a usable text reports the test as open; closeEvent reports false when the screen
    // closes.
    if (onTestOpen) onTestOpen(true);
    run_.emplace(RunSetup{session_.test, std::move(*paragraph), session_.student.timeLimitAllowed,
                          HasDictation && dictation_.available},
                 clocks_);
    prepareRun();
}

// Puts every widget back into its pre-writing state for the run that openTest has just created.
// This order matters: the run must exist before anything reads its tempo, template or line counts.
void TypingScreen::prepareRun() {
    dictation_.paused = false;
    // The metronome beats from the start panel on, before the clock runs.
    metronomeTimer_->setInterval(metronomeInterval(run_->tempo()));
    if (HasDictation) {
        dictationHint_->setCaption(DictationHint);
        setTextColor(dictationHint_, run_->dictationAllowed() ? colors::Aqua : colors::Silver);
        dictationHint_->show();
    }
    // The caption reads the tempo back from the interval actually set, so the hint shows what the
    // timer really does.
    metronomeHint_->setCaption(metronomeCaption(tempoOfInterval(metronomeTimer_->interval())));
    showTimeLimit();
    setTextColor(timeLimitHint_, colors::Aqua);
    setTextColor(timeLimitArrows_, colors::Aqua);
    showBellPanel();
    startPanel_->show();
    startPanelShadow_->show();
    inputLine_->show();
    keepInputFocus_ = true;
    errorsHeading_->setCaption(ErrorsHeading);
    columnLabel_->setCaption("0");
    for (int k = 1; k <= LastRow; ++k)
        errorMarkRows_[k]->clear();
    for (int k = 1; k < LastRow; ++k)
        finishedLines_[k]->hide();
    lastFinishedLine_->hide();
    // With row 1 at x 8, y 104, the input line lands at x 5, y 87, 601 wide and 18 high. It is 3
    // pixels left of the marks so that its text lines up with them.
    inputLine_->setGeometry(errorMarkRows_[1]->x() - 3, errorMarkRows_[1]->y() - RowHeight, 601,
                            errorMarkRows_[1]->height() + 1);
    inputLine_->clear();
    // x 7 puts the caret bar just before the first column. The template's 3-pixel offset matches
    // the input text.
    caretLine_->move(inputLine_->x() + 2, caretLine_->y());
    templateLine_->move(inputLine_->x() + 3, templateLine_->y());
    templateLine_->setText(toQString(run_->shownTemplateLine()));
    // Wrong keys are marked in this row until advanceLine moves it on.
    currentErrorRow_ = errorMarkRows_[1];
    showProgress();
    testStrokesLabel_->setCaption("Počet úhozů v testu:          " +
                                  QString::number(run_->setup().paragraph.strokes));
    typedStrokesLabel_->setCaption("0");
    metronomeTimer_->start();
    evaluationPanel_->hide();
    restoreButton_->hide();
    keyboardPanel_->hide();
    keyboardHint_->setCaption(KeyboardHint);
    // The pointer is hidden while writing; showResults and restoreEvaluationPanel bring it back.
    hidePointer();
    clockLabel_->setCaption(clockCaption(0));
    inputLine_->setFocus();
}

void TypingScreen::showProgress() {
    currentLineLabel_->setCaption("Píše se řádek č. " + QString::number(run_->line()));
    linesLeftLabel_->setCaption("řádků zbývá " + QString::number(run_->lineCount() - run_->line()));
}

void TypingScreen::startWriting() {
    // Moves the pointer to the screen's right edge, level with its top, away from the text.
    movePointer(x() + width(), y());
    endEarlyHint_->hide();
    // The clock is started only here, when the run reports Started, so the seconds count from the
    // first key of the writing.
    clockTimer_->start();
    startPanel_->hide();
    startPanelShadow_->hide();
    bellPanel_->hide();
    bellPanelShadow_->hide();
    setTextColor(timeLimitHint_, colors::Silver);
    setTextColor(timeLimitArrows_, colors::Silver);
    if (HasDictation) setTextColor(dictationHint_, colors::Silver);
    clearKeyboardLocks();
    // The recording plays only if the student switched it on before starting.
    if (dictating()) dictation_.playFromStart();
}

void TypingScreen::reclaimInputFocus() {
    if (keepInputFocus_ && isVisible())
        QTimer::singleShot(0, inputLine_, [this] {
            if (keepInputFocus_ && isVisible()) inputLine_->setFocus();
        });
}

void TypingScreen::refuseMouse() {
    showMessage(RefusedCommand, NoticeCaption, MessageIcon::Stop);
}

void TypingScreen::mousePressEvent(QMouseEvent* e) {
    refuseMouse();
    e->accept();
}

void TypingScreen::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter must not close the window behind the handlers' back.
    e->accept();
}

void TypingScreen::closeEvent(QCloseEvent* e) {
    // Closing is allowed only before writing starts or once the evaluation is up. Both timers stop
    // and the light goes dark, so nothing ticks into a closed screen.
    if (startPanel_->isVisible() || evaluationPanel_->isVisible()) {
        clockTimer_->stop();
        metronomeTimer_->stop();
        setBackground(metronomeLight_, colors::Olive);
        wrongKeyPanel_->hide();
        if (onTestOpen) onTestOpen(false);
        e->accept();
        View::closeEvent(e);
        return;
    }
    // Writing is in progress: the window stays.
    e->ignore();
    // A refused close, such as the window's close button during writing, gives the focus back to
    // the input line.
    inputLine_->setFocus();
}

// Keys go to the run; what it answers is shown: the accepted character, the marked error,
// the next line, the panels and hints, the sounds and the dictation.

// Until a test text is open (a refused text closes the screen a moment later) no key has
// a run to go to.

void TypingScreen::keyDown(int key, ShiftState shift) {
    if (run_) showRunEvents(run_->keyDown(key, shift));
}

std::uint8_t TypingScreen::keyPress(std::uint8_t ch) {
    // The run sets this through its out parameter. It stays 0 when there is no run or the key
    // inserts nothing.
    std::uint8_t inserted = 0;
    if (run_) showRunEvents(run_->keyPress(ch, inserted));
    return inserted;
}

void TypingScreen::keyUp(int key) {
    if (run_) showRunEvents(run_->keyUp(key));
}

// One key or tick can raise several events, and they are shown in this order. Started comes before
// the accepted character, so the first key starts the clock and is then drawn. Accepted comes
// before LineAdvanced, so the caret is drawn before the line moves. Evaluated comes last, so the
// finished paragraph is already visible under the results.
void TypingScreen::showRunEvents(RunEvents events) {
    if (events.testFlag(RunEvent::LockKeyPressed)) clearKeyboardLocks();
    if (events.testFlag(RunEvent::RefusedKey))
        showMessage(RefusedCommand, NoticeCaption, MessageIcon::Stop);
    if (events.testFlag(RunEvent::KeyboardShown)) {
        keyboardPanel_->show();
        keyboardPanel_->raise();
        keyboardHint_->setCaption(CloseKeyboardHint);
    }
    if (events.testFlag(RunEvent::KeyboardHidden)) {
        keyboardPanel_->hide();
        keyboardHint_->setCaption(KeyboardHint);
    }
    if (events.testFlag(RunEvent::DictationToggled)) {
        dictationHint_->setCaption(run_->dictationActive() ? DictationOnHint : DictationHint);
    }
    if (events.testFlag(RunEvent::LeaveRequested)) close();
    if (events.testFlag(RunEvent::TempoChanged)) showTempo(run_->tempo());
    if (events.testFlag(RunEvent::TimeLimitChanged)) showTimeLimit();
    if (events.testFlag(RunEvent::Started)) startWriting();
    if (events.testFlag(RunEvent::ColumnChanged))
        columnLabel_->setCaption(QString::number(run_->judgedColumn()));
    if (dictating() && events.testFlag(RunEvent::DictationPause)) dictation_.pauseAtWrongKey();
    if (dictating() && events.testFlag(RunEvent::DictationResume)) dictation_.resumeAfterRightKey();
    if (events.testFlag(RunEvent::WrongKey)) showWrongKey(events.testFlag(RunEvent::ErrorCounted));
    if (events.testFlag(RunEvent::Accepted)) {
        wrongKeyPanel_->hide();
        // The caret bar moves 9 pixels per column. With the input line at x 5 and 4 columns typed,
        // it goes to 5 + 36 + 2 = 43.
        caretLine_->move(inputLine_->x() + run_->caretColumns() * ColumnWidth + 2, caretLine_->y());
        if (events.testFlag(RunEvent::MarginBeep)) marginBeep();
        typedStrokesLabel_->setCaption(QString::number(run_->grossStrokes()));
    }
    if (events.testFlag(RunEvent::LineAdvanced)) advanceLine();
    if (events.testFlag(RunEvent::ParagraphDone)) {
        // The finished paragraph's last line stays in place at the template's offset once the
        // input line leaves for the evaluation.
        lastFinishedLine_->move(inputLine_->x() + 3, inputLine_->y());
        lastFinishedLine_->setText(inputLine_->text());
        lastFinishedLine_->show();
        lastFinishedLine_->raise();
    }
    if (events.testFlag(RunEvent::Evaluated)) {
        // The clock shows the evaluated time of a run that was being written.
        if (clockTimer_->isActive())
            clockLabel_->setCaption(clockCaption(run_->evaluation().writingSeconds));
        showResults(run_->evaluation());
    }
}

// Always shows the expected character over the mistyped cell. Only a counted error writes the
// row's marks and sounds. The panel's x is caretColumns * 9 - 7 from the input line, so it covers
// the cell just left of the caret: with 3 columns and the input line at x 5, that is x 25.
void TypingScreen::showWrongKey(bool counted) {
    currentErrorRow_->show();
    wrongKeyPanel_->move(inputLine_->x() - 7 + run_->caretColumns() * ColumnWidth, inputLine_->y());
    wrongKeyPanel_->setText(oneChar(run_->lastExpectedShown()));
    wrongKeyPanel_->show();
    wrongKeyPanel_->raise();
    if (!counted) return;
    currentErrorRow_->setText(toQString(run_->errorRowText()));
    // The wave file plays when sound output is set; otherwise the PC-speaker style error tone
    // sounds.
    if (session_.settings.soundOutput)
        playWaveFile("chyba.wav");
    else
        errorBeep();
}

// line is the number of the new line, already advanced by the run.
void TypingScreen::advanceLine() {
    const int line = run_->line();
    columnLabel_->setCaption("0");
    caretLine_->move(inputLine_->x() + 2, caretLine_->y());
    keepInputFocus_ = true;
    if (line <= LastRow) {
        inputLine_->move(inputLine_->x(), errorMarkRows_[line]->y() - 17);
        finishedLines_[line - 1]->setText(inputLine_->text());
        finishedLines_[line - 1]->show();
        currentErrorRow_ = errorMarkRows_[line];
    } else {
        // The input line stays on the last row and the rows above scroll up by one.
        for (int k = 1; k < LastRow; ++k)
            errorMarkRows_[k]->setText(errorMarkRows_[k + 1]->text());
        for (int k = 1; k < LastRow - 1; ++k)
            finishedLines_[k]->setText(finishedLines_[k + 1]->text());
        finishedLines_[LastRow - 1]->setText(inputLine_->text());
        // The current row is the bottom one here, and it starts the new line without marks.
        currentErrorRow_->clear();
    }
    // The focus is set before clearing, so that clearing happens in the line that will receive the
    // next key.
    inputLine_->setFocus();
    inputLine_->clear();
    showProgress();
    templateLine_->setText(toQString(run_->shownTemplateLine()));
}

// The clock with its optional time limit, the school-bell panel and the metronome.

void TypingScreen::onClockTick() {
    // The tick can itself end the run, for example at a time limit. The caption is set before the
    // events are shown, so an Evaluated event can still replace it with the evaluated time.
    const RunEvents events = run_->tick();
    clockLabel_->setCaption(clockCaption(run_->elapsedSeconds()));
    showRunEvents(events);
}

void TypingScreen::showTimeLimit() {
    // Two blanks keep the place of the arrows that timeLimitArrows draws over them.
    const QString head = QString("Alt ") + ArrowPlaceholder;
    // Without permission for a time limit, both halves of the hint are emptied rather than hidden.
    if (!session_.student.timeLimitAllowed) {
        timeLimitHint_->setCaption("");
        timeLimitArrows_->setCaption("");
        return;
    }
    // A limit of 0 minutes means no limit and shows as "--".
    timeLimitHint_->setCaption(head + " - omezení času (" +
                               (run_->timeLimitMinutes() == 0
                                    ? QString("--")
                                    : QString::number(run_->timeLimitMinutes())) +
                               ")");
    timeLimitArrows_->setCaption(QString::fromUtf8("↑↓"));
}

void TypingScreen::showTempo(int tempo) {
    metronomeTimer_->setInterval(metronomeInterval(tempo));
    metronomeHint_->setCaption(metronomeCaption(tempo));
}

// The light always turns aqua, but it is reset at once when the beat asks for no flash. The flag
// starts the flash timer's two-tick countdown.
void TypingScreen::onMetronomeBeat() {
    const TypingRun::Beat beat = run_->metronomeBeat();
    setBackground(metronomeLight_, colors::Aqua);
    metronomeFlash_ = true;
    if (beat.flash)
        metronomeFlashTimer_->start();
    else
        setBackground(metronomeLight_, colors::Olive);
    if (beat.sound) errorBeep();
}

void TypingScreen::onMetronomeFlashTick() {
    // The light stays on for two ticks of the flash timer.
    const bool wasOn = metronomeFlash_;
    // Trace: the beat sets the flag to true. The first tick flips it to false and leaves the light
    // on; the second finds it false, darkens the light and stops the timer, roughly 40 of the
    // timer's units after the beat.
    metronomeFlash_ = !metronomeFlash_;
    if (!wasOn) {
        setBackground(metronomeLight_, colors::Olive);
        metronomeFlashTimer_->stop();
    }
}

void TypingScreen::showBellPanel() {
    // Hidden while the schedule is read: a report of a damaged one shows no panel behind it.
    bellPanelShadow_->hide();
    bellPanel_->hide();
    // No schedule, or one that could not be read, leaves both panels hidden.
    const std::optional<std::vector<int>> bells = loadBellSchedule();
    if (!bells) return;
    bellPanelShadow_->show();
    bellPanel_->show();
    const QTime now = clocks_.now().time();
    // The time is passed as hours times 100 plus minutes: 9:05 becomes 905.
    const BellPanelText panel = computeBellPanel(*bells, now.hour() * 100 + now.minute());
    nextBellLabel_->setCaption(panel.when);
    timeToBellLabel_->setCaption(panel.remaining);
    setTextColor(timeToBellLabel_, panel.urgent ? colors::Red : colors::Black);
}

// The evaluation panel: the graphs, hiding the panel to see the typed text, and ending the
// evaluation, which for a graded run appends the record to the student file.

void TypingScreen::stopRunTimers() {
    // The light is reset too, because a flash cut off by stopping its timer would otherwise stay
    // aqua.
    clockTimer_->stop();
    metronomeTimer_->stop();
    metronomeFlashTimer_->stop();
    setBackground(metronomeLight_, colors::Olive);
}

void TypingScreen::showEvaluation() {
    showRunEvents(run_->evaluate());
}

// Turns the screen over to the results. The writing hints are hidden, the input line stops
// reclaiming focus, and the panel is filled and raised before the timers stop. The end button
// takes the focus last.
void TypingScreen::showResults(const Evaluation& e) {
    if (dictating()) dictation_.stopAtEvaluation();
    if (HasDictation) dictationHint_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{keyboardHint_, metronomeHint_, endEarlyHint_,
                                                      timeLimitHint_, timeLimitArrows_})
        w->hide();
    keyboardHint_->setCaption(KeyboardHint);
    // Without this, reclaimInputFocus would pull focus back from the evaluation panel.
    keepInputFocus_ = false;
    evaluationPanel_->showResult(e, session_.practice);
    showPointer();
    evaluationPanel_->show();
    evaluationPanel_->raise();
    stopRunTimers();
    evaluationPanel_->focusEndButton();
}

void TypingScreen::handleResultsKey(int key, ShiftState shift) {
    // Only Alt combinations are acted on: Alt P opens the accuracy graph, Alt R the speed graph,
    // and the panel's own end key ends the evaluation.
    if (shift != Modifier::Alt) return;
    if (key == 'P') showGraphs(Graph::Accuracy);
    if (key == 'R') showGraphs(Graph::Speed);
    if (key == evaluationPanel_->endKey()) endEvaluation();
}

void TypingScreen::showGraphs(Graph first) {
    // The graph loop returns once the student leaves the graphs; the end button then gets the
    // focus back.
    runGraphLoop(graphs_, first, resultMarker(evaluation()));
    evaluationPanel_->focusEndButton();
}

// Hides the panel so the typed rows can be read. The restore button gets the focus, so leaving it
// in any way brings the panel back through eventFilter.
void TypingScreen::hideEvaluationPanel() {
    evaluationPanel_->hide();
    restoreButton_->show();
    restoreButton_->setFocus();
}

void TypingScreen::restoreEvaluationPanel() {
    restoreButton_->hide();
    showPointer();
    evaluationPanel_->show();
    evaluationPanel_->focusEndButton();
}

bool TypingScreen::eventFilter(QObject* watched, QEvent* event) {
    // The visibility checks keep a focus-out from the button being hidden, or from the screen
    // closing, from reopening the panel.
    if (watched == restoreButton_ && event->type() == QEvent::FocusOut && isVisible() &&
        restoreButton_->isVisible())
        restoreEvaluationPanel();
    return View::eventFilter(watched, event);
}

// Undoes the hiding in showResults, except the dictation hint, which prepareRun shows again. focus
// keeping is switched back on for a following run.
void TypingScreen::restoreHintLine() {
    wrongKeyPanel_->hide();
    keepInputFocus_ = true;
    keyboardHint_->show();
    endEarlyHint_->show();
    metronomeHint_->setCaption(metronomeCaption(tempoOfInterval(metronomeTimer_->interval())));
    metronomeHint_->show();
    timeLimitHint_->show();
    timeLimitArrows_->show();
}

void TypingScreen::endEvaluation() {
    restoreHintLine();
    // Practice runs are never written to the student file.
    if (session_.practice) {
        close();
        return;
    }
    // Stored and ForeignDiskette both close the screen. Abandoned ends the whole program with exit
    // code 1. WriteFailed leaves everything as it is.
    switch (storeGradedRun(session_, evaluation())) {
    case StoreOutcome::Abandoned:
        endProgram(1);
        return;
    case StoreOutcome::WriteFailed:
        // The panel stays up, so Alt Q may be pressed again.
        return;
    case StoreOutcome::Stored:
    case StoreOutcome::ForeignDiskette:
        break;
    }
    close();
}
