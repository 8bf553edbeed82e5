// The typing screen: the test's header, the template line, the rows of finished lines with
// their error marks, the input line, the start, bell and keyboard panels, the hints, the
// clock and the metronome, and the evaluation panel. The run decides; the screen shows.
#include "views/typing/typingscreen.h"

#include "core/clock.h"
#include "core/codepage.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/diskette.h"
#include "storage/resultlog.h"
#include "storage/testfile.h"
#include "views/widgets/filepicture.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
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
    label->setFont(typingFont());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColor(label, text);
    if (background) setBackground(label, *background);
    return label;
}

AutoLabel* hintLabel(QWidget* parent, int left, int top, const QString& text = {}) {
    auto* label = new AutoLabel(parent, left, top, text);
    setTextColor(label, colors::Aqua);
    return label;
}

// The caret and the wrong-key panel move by one character of the typing font.
constexpr int ColumnWidth = 9;

QString oneChar(std::uint8_t c) {
    return toQString(std::string(1, static_cast<char>(c)));
}

void errorBeep() {
    playTone(900, 80);
}
void marginBeep() {
    playTone(1200, 80);
}
} // namespace

TypingScreen::TypingScreen(Surface& surface, Session& session, GraphWindows graphs)
    : View(surface, "Psaní lekcí"), dictation(session.settings), session_(session),
      graphs_(graphs) {
    setFont(pixelFont("MS Sans Serif", 11, true));
    setBackground(this, colors::Olive);
    createWidgets();
}

void TypingScreen::createWidgets() {
    const QFont regular = pixelFont("MS Sans Serif", 11, false);
    resize(640, 455);

    testTitle = new AutoLabel(this, 16, 8, "Test");
    testTitle->setFont(pixelFont("Times New Roman", 21, true));
    setTextColor(testTitle, colors::Maroon);
    practiceNote = new AutoLabel(this, 116, 8);
    setTextColor(practiceNote, colors::Red);
    currentLineLabel = new AutoLabel(this, 116, 24);
    setTextColor(currentLineLabel, colors::Black);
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

    metronomeLight = new Panel(this, 10, 35, 10, 12, colors::Olive, Bevel::None);

    rulerBevel = new Panel(this, 8, 70, 601, 2, colors::Silver, Bevel::Lowered);
    columnRuler = textRow(this, 8, 70, 601, colors::Silver, nullptr);
    columnRuler->setText("....,....1....,....2....,....3....,....4....,....5....,....6....,");

    for (int k = 1; k <= 10; ++k) {
        errorMarkRows[k] =
            textRow(this, 8, RowTop + RowSpacing * (k - 1), RowWidth, colors::Silver, nullptr);
    }
    // Finished lines stand over their rows, one pixel left of the marks' text, as wide.
    for (int k = 1; k <= 9; ++k) {
        finishedLines[k] =
            textRow(this, errorMarkRows[k]->x() - 1, errorMarkRows[k]->y() - RowHeight, RowWidth,
                    colors::White, &colors::Black);
        finishedLines[k]->hide();
    }
    lastFinishedLine = textRow(this, 8, 0, 601, colors::White, &colors::Black);
    lastFinishedLine->hide();

    inputLine = new InputLine(this);
    inputLine->onKeyDown = [this](int key, ShiftState shift) { keyDown(key, shift); };
    inputLine->onKeyPress = [this](std::uint8_t ch) { return keyPress(ch); };
    inputLine->onKeyUp = [this](int key) { keyUp(key); };
    inputLine->onMouseRefused = [this] { refuseMouse(); };
    inputLine->onFocusLost = [this] { reclaimInputFocus(); };
    inputLine->resize(601, RowHeight + 1);
    templateLine = textRow(this, 8, 52, 597, colors::Black, &colors::Aqua);
    errorsHeading = new AutoLabel(this, 606, 56, "chyby");
    setTextColor(errorsHeading, colors::Maroon);

    caretLine = new Panel(this, 7, 51, 2, 361, colors::Silver, Bevel::None);
    errorTotalDivider = new Panel(this, 608, 70, 2, 342, colors::Silver, Bevel::None);

    wrongKeyPanel = new Panel(this, 0, 0, 12, RowHeight, colors::Black, Bevel::None);
    wrongKeyPanel->setFont(typingFont());
    setTextColor(wrongKeyPanel, colors::Red);
    wrongKeyPanel->hide();

    startPanelShadow = new Panel(this, 229, 144, 220, 97, colors::Black, Bevel::None);
    startPanel = new Panel(this, 216, 136, 217, 89, colors::Silver);
    getReadyLabel = new AutoLabel(startPanel, 14, 23, "Připravte se a stiskněte mezerník.");
    clockStartsLabel = new AutoLabel(startPanel, 11, 57, "Od toho okamžiku běží čas psaní !");

    bellPanelShadow = new Panel(this, 232, 296, 217, 60, colors::Black, Bevel::None);
    bellPanel = new Panel(this, 216, 280, 217, 60, colors::Aqua);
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
    connect(clockTimer, &QTimer::timeout, this, &TypingScreen::onClockTick);
    connect(metronomeTimer, &QTimer::timeout, this, &TypingScreen::onMetronomeBeat);
    connect(metronomeFlashTimer, &QTimer::timeout, this, &TypingScreen::onMetronomeFlashTick);

    evaluationPanel = new EvaluationPanel(this);
    evaluationPanel->onKey = [this](int key, ShiftState shift) { handleResultsKey(key, shift); };
    restoreButton = panelButton(this, "Obnovit ", 552, 429, 81, 25);
    restoreButton->hide();
    connect(evaluationPanel->accuracyGraphButton, &QPushButton::clicked, this,
            [this] { showGraphs(Graph::Accuracy); });
    connect(evaluationPanel->speedGraphButton, &QPushButton::clicked, this,
            [this] { showGraphs(Graph::Speed); });
    connect(evaluationPanel->hideButton, &QPushButton::clicked, this,
            &TypingScreen::hideEvaluationPanel);
    connect(restoreButton, &QPushButton::clicked, this, &TypingScreen::restoreEvaluationPanel);
    evaluationPanel->hideButton->installEventFilter(this);
    restoreButton->installEventFilter(this);

    keyboardPanel = new Panel(this, 50, 20, 548, 388, colors::Silver);
    keyboardPicture = new FilePicture(keyboardPanel, existingHostPath("obrklav.BMP"));
    keyboardPicture->setGeometry(4, 4, 540, 380);
    keyboardPanel->hide();

    startPanel->show();
    startPanelShadow->show();
}

QPoint TypingScreen::placeOn(QSize surface) const {
    // Centred as a 640 x 480 screen would be, 25 pixels below the middle.
    return centredOn(surface, QSize(640, 480), 25);
}

void TypingScreen::showEvent(QShowEvent* e) {
    View::showEvent(e);
    openTest();
}

void TypingScreen::openTest() {
    testTitle->setText("Test " + QString::number(session_.test));
    testTitle->adjustSize();
    practiceNote->setCaption(session_.practice ? "Test se píše na procvičení" : "");
    run_.reset();
    std::optional<TestParagraph> paragraph = loadTestParagraph(session_.test);
    // A test text that cannot be used was reported; the run does not start.
    if (!paragraph) {
        QTimer::singleShot(0, this, [this] {
            startPanel->show();
            reject();
        });
        return;
    }
    if (onTestOpen) onTestOpen(true);
    run_.emplace(RunSetup{session_.test, std::move(*paragraph), session_.student.timeLimitAllowed,
                          HasDictation && dictation.available},
                 clocks_);
    prepareRun();
}

void TypingScreen::prepareRun() {
    dictation.paused = false;
    metronomeTimer->setInterval(metronomeInterval(run_->tempo()));
    if (HasDictation) {
        dictationHint->setCaption("Alt S - bez diktátu");
        setTextColor(dictationHint, run_->dictationAllowed() ? colors::Aqua : colors::Silver);
        dictationHint->show();
    }
    metronomeHint->setCaption(
        QString("Alt J - metronom (%1)").arg(tempoOfInterval(metronomeTimer->interval())));
    showTimeLimit();
    setTextColor(timeLimitHint, colors::Aqua);
    setTextColor(timeLimitArrows, colors::Aqua);
    showBellPanel();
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
    showProgress();
    testStrokesLabel->setCaption("Počet úhozů v testu:          " +
                                 QString::number(run_->setup().paragraph.strokes));
    typedStrokesLabel->setCaption("0");
    metronomeTimer->start();
    evaluationPanel->hide();
    restoreButton->hide();
    keyboardPanel->hide();
    keyboardHint->setCaption("Alt D - klávesnice");
    hidePointer();
    clockLabel->setCaption(clockCaption(0));
    inputLine->setFocus();
}

void TypingScreen::showProgress() {
    currentLineLabel->setCaption("Píše se řádek č. " + QString::number(run_->line()));
    linesLeftLabel->setCaption("řádků zbývá " + QString::number(run_->lineCount() - run_->line()));
}

void TypingScreen::startWriting() {
    movePointer(x() + width(), y());
    endEarlyHint->hide();
    clockTimer->start();
    startPanel->hide();
    startPanelShadow->hide();
    bellPanel->hide();
    bellPanelShadow->hide();
    setTextColor(timeLimitHint, colors::Silver);
    setTextColor(timeLimitArrows, colors::Silver);
    if (HasDictation) setTextColor(dictationHint, colors::Silver);
    clearKeyboardLocks();
    if (dictating()) dictation.playFromStart();
}

void TypingScreen::reclaimInputFocus() {
    if (keepInputFocus_ && isVisible())
        QTimer::singleShot(0, inputLine, [this] {
            if (keepInputFocus_ && isVisible()) inputLine->setFocus();
        });
}

void TypingScreen::refuseMouse() {
    showMessage("Nedovolený příkaz", "Hlášení", MessageIcon::Stop);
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
    if (startPanel->isVisible() || evaluationPanel->isVisible()) {
        clockTimer->stop();
        metronomeTimer->stop();
        setBackground(metronomeLight, colors::Olive);
        wrongKeyPanel->hide();
        if (onTestOpen) onTestOpen(false);
        e->accept();
        View::closeEvent(e);
        return;
    }
    // Writing is in progress: the window stays.
    e->ignore();
    inputLine->setFocus();
}

// Keys go to the run; what it answers is shown: the accepted character, the marked error,
// the next line, the panels and hints, the sounds and the dictation.

// Until a test text is open (a refused text closes the screen a moment later) no key has
// a run to go to.

void TypingScreen::keyDown(int key, ShiftState shift) {
    if (run_) showRunEvents(run_->keyDown(key, shift));
}

std::uint8_t TypingScreen::keyPress(std::uint8_t ch) {
    std::uint8_t inserted = 0;
    if (run_) showRunEvents(run_->keyPress(ch, inserted));
    return inserted;
}

void TypingScreen::keyUp(int key) {
    if (run_) showRunEvents(run_->keyUp(key));
}

void TypingScreen::showRunEvents(RunEvents events) {
    if (events.testFlag(RunEvent::LockKeyPressed)) clearKeyboardLocks();
    if (events.testFlag(RunEvent::RefusedKey))
        showMessage("Nedovolený příkaz", "Hlášení", MessageIcon::Stop);
    if (events.testFlag(RunEvent::KeyboardShown)) {
        keyboardPanel->show();
        keyboardPanel->raise();
        keyboardHint->setCaption("mezerník - zavření okna");
    }
    if (events.testFlag(RunEvent::KeyboardHidden)) {
        keyboardPanel->hide();
        keyboardHint->setCaption("Alt D - klávesnice");
    }
    if (events.testFlag(RunEvent::DictationToggled)) {
        dictationHint->setCaption(run_->dictationActive() ? "Alt S - diktovat text"
                                                          : "Alt S - bez diktátu");
    }
    if (events.testFlag(RunEvent::LeaveRequested)) close();
    if (events.testFlag(RunEvent::TempoChanged)) showTempo(run_->tempo());
    if (events.testFlag(RunEvent::TimeLimitChanged)) showTimeLimit();
    if (events.testFlag(RunEvent::Started)) startWriting();
    if (events.testFlag(RunEvent::ColumnChanged))
        columnLabel->setCaption(QString::number(run_->judgedColumn()));
    if (dictating() && events.testFlag(RunEvent::DictationPause)) dictation.pauseAtWrongKey();
    if (dictating() && events.testFlag(RunEvent::DictationResume)) dictation.resumeAfterRightKey();
    if (events.testFlag(RunEvent::WrongKey)) showWrongKey(events.testFlag(RunEvent::ErrorCounted));
    if (events.testFlag(RunEvent::Accepted)) {
        wrongKeyPanel->hide();
        caretLine->move(inputLine->x() + run_->caretColumns() * ColumnWidth + 2, caretLine->y());
        if (events.testFlag(RunEvent::MarginBeep)) marginBeep();
        typedStrokesLabel->setCaption(QString::number(run_->grossStrokes()));
    }
    if (events.testFlag(RunEvent::LineAdvanced)) advanceLine();
    if (events.testFlag(RunEvent::ParagraphDone)) {
        lastFinishedLine->move(inputLine->x() + 3, inputLine->y());
        lastFinishedLine->setText(inputLine->text());
        lastFinishedLine->show();
        lastFinishedLine->raise();
    }
    if (events.testFlag(RunEvent::Evaluated)) {
        // The clock shows the evaluated time of a run that was being written.
        if (clockTimer->isActive())
            clockLabel->setCaption(clockCaption(run_->evaluation().writingSeconds));
        showResults(run_->evaluation());
    }
}

void TypingScreen::showWrongKey(bool counted) {
    currentErrorRow->show();
    wrongKeyPanel->move(inputLine->x() - 7 + run_->caretColumns() * ColumnWidth, inputLine->y());
    wrongKeyPanel->setText(oneChar(run_->lastExpectedShown()));
    wrongKeyPanel->show();
    wrongKeyPanel->raise();
    if (!counted) return;
    currentErrorRow->setText(toQString(run_->errorRowText()));
    if (session_.settings.soundOutput)
        playWaveFile("chyba.wav");
    else
        errorBeep();
}

void TypingScreen::advanceLine() {
    const int line = run_->line();
    columnLabel->setCaption("0");
    caretLine->move(inputLine->x() + 2, caretLine->y());
    keepInputFocus_ = true;
    if (line <= LastRow) {
        inputLine->move(inputLine->x(), errorMarkRows[line]->y() - 17);
        finishedLines[line - 1]->setText(inputLine->text());
        finishedLines[line - 1]->show();
        currentErrorRow = errorMarkRows[line];
    } else {
        // The input line stays on the last row and the rows above scroll up by one.
        for (int k = 1; k < LastRow; ++k)
            errorMarkRows[k]->setText(errorMarkRows[k + 1]->text());
        for (int k = 1; k < LastRow - 1; ++k)
            finishedLines[k]->setText(finishedLines[k + 1]->text());
        finishedLines[LastRow - 1]->setText(inputLine->text());
        currentErrorRow->clear();
    }
    inputLine->setFocus();
    inputLine->clear();
    showProgress();
    templateLine->setText(toQString(run_->shownTemplateLine()));
}

// The clock with its optional time limit, the school-bell panel and the metronome.

void TypingScreen::onClockTick() {
    const RunEvents events = run_->tick();
    clockLabel->setCaption(clockCaption(run_->elapsedSeconds()));
    showRunEvents(events);
}

void TypingScreen::showTimeLimit() {
    // Two blanks keep the place of the arrows that timeLimitArrows draws over them.
    const QString head = QString("Alt ") + ArrowPlaceholder;
    if (!session_.student.timeLimitAllowed) {
        timeLimitHint->setCaption("");
        timeLimitArrows->setCaption("");
        return;
    }
    timeLimitHint->setCaption(head + " - omezení času (" +
                              (run_->timeLimitMinutes() == 0
                                   ? QString("--")
                                   : QString::number(run_->timeLimitMinutes())) +
                              ")");
    timeLimitArrows->setCaption(QString::fromUtf8("↑↓"));
}

void TypingScreen::showTempo(int tempo) {
    metronomeTimer->setInterval(metronomeInterval(tempo));
    metronomeHint->setCaption(QString("Alt J - metronom (%1)").arg(tempo));
}

void TypingScreen::onMetronomeBeat() {
    const TypingRun::Beat beat = run_->metronomeBeat();
    setBackground(metronomeLight, colors::Aqua);
    metronomeFlash_ = true;
    if (beat.flash)
        metronomeFlashTimer->start();
    else
        setBackground(metronomeLight, colors::Olive);
    if (beat.sound) errorBeep();
}

void TypingScreen::onMetronomeFlashTick() {
    // The light stays on for two ticks of the flash timer.
    const bool wasOn = metronomeFlash_;
    metronomeFlash_ = !metronomeFlash_;
    if (!wasOn) {
        setBackground(metronomeLight, colors::Olive);
        metronomeFlashTimer->stop();
    }
}

void TypingScreen::showBellPanel() {
    std::string text;
    int error = 0;
    if (!fileExists("zvoneni")) {
        bellPanelShadow->hide();
        bellPanel->hide();
        return;
    }
    std::vector<int> bells;
    if (!readFileBytes("zvoneni", text, error, 64 * 1024) || !parseBellSchedule(text, bells)) {
        // An unreadable schedule only costs the panel; the run goes on.
        bellPanelShadow->hide();
        bellPanel->hide();
        if (error != 0)
            reportIoError(error, "Soubor zvoneni nelze přečíst.");
        else
            showMessage("Soubor zvoneni je poškozený: řádek nezačíná číslem.", "Hlášení",
                        MessageIcon::Warning);
        return;
    }
    bellPanelShadow->show();
    bellPanel->show();
    const QTime now = clocks_.now().time();
    const BellPanelText panel = computeBellPanel(bells, now.hour() * 100 + now.minute());
    nextBellLabel->setCaption(panel.when);
    timeToBellLabel->setCaption(panel.remaining);
    setTextColor(timeToBellLabel, panel.urgent ? colors::Red : colors::Black);
}

// The evaluation panel: the graphs, hiding the panel to see the typed text, and ending the
// evaluation, which for a graded run appends the record to the student file.

void TypingScreen::stopRunTimers() {
    clockTimer->stop();
    metronomeTimer->stop();
    metronomeFlashTimer->stop();
    setBackground(metronomeLight, colors::Olive);
}

void TypingScreen::showEvaluation() {
    showRunEvents(run_->evaluate());
}

void TypingScreen::showResults(const Evaluation& e) {
    if (dictating()) dictation.stopAtEvaluation();
    if (HasDictation) dictationHint->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{keyboardHint, metronomeHint, endEarlyHint,
                                                      timeLimitHint, timeLimitArrows})
        w->hide();
    keyboardHint->setCaption("Alt D - klávesnice");
    keepInputFocus_ = false;
    evaluationPanel->showResult(e, session_.practice);
    showPointer();
    evaluationPanel->show();
    evaluationPanel->raise();
    stopRunTimers();
    evaluationPanel->endButton->setFocus();
}

void TypingScreen::handleResultsKey(int key, ShiftState shift) {
    if (shift != Modifier::Alt) return;
    if (key == 'P') showGraphs(Graph::Accuracy);
    if (key == 'R') showGraphs(Graph::Speed);
    if (key == evaluationPanel->endKey()) endEvaluation();
}

void TypingScreen::showGraphs(Graph first) {
    runGraphLoop(graphs_, first, resultMarker(evaluation()));
    evaluationPanel->endButton->setFocus();
}

void TypingScreen::hideEvaluationPanel() {
    evaluationPanel->hide();
    restoreButton->show();
    restoreButton->setFocus();
}

void TypingScreen::restoreEvaluationPanel() {
    restoreButton->hide();
    showPointer();
    evaluationPanel->show();
    evaluationPanel->endButton->setFocus();
}

bool TypingScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == evaluationPanel->hideButton) hideEvaluationPanel();
        if (watched == restoreButton && restoreButton->isVisible()) restoreEvaluationPanel();
    }
    return View::eventFilter(watched, event);
}

void TypingScreen::restoreHintLine() {
    wrongKeyPanel->hide();
    keepInputFocus_ = true;
    keyboardHint->show();
    endEarlyHint->show();
    metronomeHint->setCaption(
        QString("Alt J - metronom (%1)").arg(tempoOfInterval(metronomeTimer->interval())));
    metronomeHint->show();
    timeLimitHint->show();
    timeLimitArrows->show();
}

void TypingScreen::endEvaluation() {
    restoreHintLine();
    if (session_.practice) {
        close();
        return;
    }
    if (checkWorkingDiskette(session_.location) == DisketteCheck::Abandon) {
        endProgram(1);
        return;
    }
    if (session_.location.disketteMode() && !disketteMatchesStudent(session_.student.header)) {
        close();
        return;
    }
    // A failed write leaves the panel up, so Alt Q may be pressed again.
    if (!appendResultRecord(session_.location, evaluation())) return;
    ++session_.student.writeCount[evaluation().test];
    close();
}
