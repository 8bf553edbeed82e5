// The typing screen: one run of a test, from the start panel through the writing, line by
// line under the template, to the evaluation panel.
#pragma once

#include "core/typingrun.h"
#include "views/graphs/graphloop.h"
#include "views/typing/dictation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct Session;
class AutoLabel;
class EvaluationPanel;
class InputLine;
class FilePicture;
class Panel;
class QLabel;
class QPushButton;
class QTimer;

// Where the time-limit hint leaves room for the arrows drawn over it: figure spaces, as
// wide as a digit, instead of the control bytes a symbol font would have drawn there.
inline const QString ArrowPlaceholder = QString(2, QChar(0x2007));

class TypingScreen : public View {
  public:
    TypingScreen(Surface& surface, Session& session, GraphWindows graphs);

    // Told when a test text was opened and when the screen closes again.
    std::function<void(bool open)> onTestOpen;

    // Before each run: the host path of the test's dictation recording (empty when there
    // is none) and whether the template line is shown.
    void prepare(const QString& recording, bool templateVisible);
    Dictation& dictation() { return dictation_; }

    // The keys of the input line go to the run; the screen shows what they did.
    void keyDown(int key, ShiftState shift);
    // The character that goes into the input line, 0 for none.
    std::uint8_t keyPress(std::uint8_t ch);

    // The ticks of the clock and metronome timers.
    void onClockTick();
    void onMetronomeBeat();
    void onMetronomeFlashTick();

    // Ends the writing and shows its evaluation.
    void showEvaluation();
    // Fills the evaluation panel with a result and hands the keys to it.
    void showResults(const Evaluation& evaluation);

    // Where the run reads the time; tests fix it.
    void setClocks(RunClocks clocks) { clocks_ = std::move(clocks); }
    const TypingRun& run() const { return *run_; }
    const Evaluation& evaluation() const { return run_->evaluation(); }

  protected:
    // Leaving restoreButton by any means acts like pressing it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void createWidgets();
    void nameWidgets();
    void openTest();
    void prepareRun();
    void keyUp(int key);
    void reclaimInputFocus();
    void refuseMouse();
    void showRunEvents(RunEvents events);
    void startWriting();
    void showWrongKey(bool counted);
    void advanceLine();
    void showProgress();
    void showTempo(int tempo);
    void showTimeLimit();
    void showBellPanel();
    void handleResultsKey(int key, ShiftState shift);
    void showGraphs(Graph first);
    void hideEvaluationPanel();
    void restoreEvaluationPanel();
    void endEvaluation();
    void restoreHintLine();
    void stopRunTimers();
    // The student switched the recording on for this run.
    bool dictating() const { return HasDictation && run_ && run_->dictationActive(); }

    Session& session_;
    GraphWindows graphs_;
    Dictation dictation_;
    RunClocks clocks_ = RunClocks::system();
    std::optional<TypingRun> run_;
    // The input line takes the focus back whenever it loses it, while a run is written.
    bool keepInputFocus_ = false;
    bool metronomeFlash_ = false;

    // Header labels.
    QLabel* testTitle_;
    AutoLabel *practiceNote_, *currentLineLabel_, *linesLeftLabel_, *testStrokesLabel_,
        *typedStrokesCaption_, *typedStrokesLabel_, *clockLabel_, *columnCaption_, *columnLabel_;
    Panel* metronomeLight_; // flashes with each metronome beat
    QLabel* templateLine_;
    AutoLabel* errorsHeading_;
    Panel* rulerBevel_;
    QLabel* columnRuler_;
    InputLine* inputLine_;
    Panel* caretLine_;                        // follows the input position down the rows
    Panel* errorTotalDivider_;                // between the error marks and the rows' error totals
    std::array<QLabel*, 11> errorMarkRows_{}; // 1-10
    std::array<QLabel*, 10> finishedLines_{}; // 1-9, each over its row's error marks
    QLabel* lastFinishedLine_;                // the paragraph's last line, at its end
    Panel* wrongKeyPanel_; // the expected character, over the position of a wrong key
    Panel *startPanel_, *startPanelShadow_;
    AutoLabel *getReadyLabel_, *clockStartsLabel_;
    Panel *bellPanel_, *bellPanelShadow_;
    AutoLabel *nextBellLabel_, *timeToBellLabel_;
    Panel* keyboardPanel_;
    FilePicture* keyboardPicture_;
    AutoLabel *keyboardHint_, *dictationHint_, *metronomeHint_, *endEarlyHint_, *timeLimitHint_,
        *timeLimitArrows_;
    QTimer *clockTimer_, *metronomeTimer_, *metronomeFlashTimer_;
    EvaluationPanel* evaluationPanel_;
    QPushButton* restoreButton_; // brings the hidden evaluation panel back
    // The currently written row's error-mark label.
    QLabel* currentErrorRow_ = nullptr;
};
