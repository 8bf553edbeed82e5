// The typing screen: one run of a test, from the start panel through the writing, line by
// line under the template, to the evaluation panel.
#pragma once

#include "core/typingrun.h"
#include "views/graphs/graphloop.h"
#include "views/typing/dictation.h"
#include "views/typing/evaluationpanel.h"
#include "views/typing/inputline.h"

#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct Session;
class AutoLabel;
class FilePicture;
class Panel;
class QLabel;
class QTimer;

// Where the time-limit hint leaves room for the arrows drawn over it: figure spaces, as
// wide as a digit, instead of the control bytes a symbol font would have drawn there.
inline const QString ArrowPlaceholder = QString(2, QChar(0x2007));

class TypingScreen : public View {
  public:
    TypingScreen(Surface& surface, Session& session, GraphWindows graphs);

    // Told when a test text was opened and when the screen closes again.
    std::function<void(bool open)> onTestOpen;

    Dictation dictation;

    // Header labels.
    QLabel* testTitle;
    AutoLabel *practiceNote, *currentLineLabel, *linesLeftLabel, *testStrokesLabel,
        *typedStrokesCaption, *typedStrokesLabel, *clockLabel, *columnCaption, *columnLabel;
    Panel* metronomeLight; // flashes with each metronome beat
    QLabel* templateLine;
    AutoLabel* errorsHeading;
    Panel* rulerBevel;
    QLabel* columnRuler;
    InputLine* inputLine;
    Panel* caretLine;                        // follows the input position down the rows
    Panel* errorTotalDivider;                // between the error marks and the rows' error totals
    std::array<QLabel*, 11> errorMarkRows{}; // 1-10
    std::array<QLabel*, 10> finishedLines{}; // 1-9, each over its row's error marks
    QLabel* lastFinishedLine;                // the paragraph's last line, at its end
    Panel* wrongKeyPanel; // the expected character, over the position of a wrong key
    Panel *startPanel, *startPanelShadow;
    AutoLabel *getReadyLabel, *clockStartsLabel;
    Panel *bellPanel, *bellPanelShadow;
    AutoLabel *nextBellLabel, *timeToBellLabel;
    Panel* keyboardPanel;
    FilePicture* keyboardPicture;
    AutoLabel *keyboardHint, *dictationHint, *metronomeHint, *endEarlyHint, *timeLimitHint,
        *timeLimitArrows;
    QTimer *clockTimer, *metronomeTimer, *metronomeFlashTimer;

    EvaluationPanel* evaluationPanel;
    QPushButton* restoreButton; // brings the hidden evaluation panel back

    // The currently written row's error-mark label.
    QLabel* currentErrorRow = nullptr;

    // The keys of the input line go to the run; the screen shows what they did.
    void keyDown(int key, ShiftState shift);
    // The character that goes into the input line, 0 for none.
    std::uint8_t keyPress(std::uint8_t ch);
    void keyUp(int key);
    void reclaimInputFocus();
    void refuseMouse();

    // The clock, the bell panel and the metronome.
    void onClockTick();
    void onMetronomeBeat();
    void onMetronomeFlashTick();
    void showBellPanel();
    void showTimeLimit();

    // The evaluation panel.
    void showEvaluation();
    // Fills the evaluation panel with a result and hands the keys to it.
    void showResults(const Evaluation& evaluation);
    void handleResultsKey(int key, ShiftState shift);
    void showGraphs(Graph first);
    void hideEvaluationPanel();
    void restoreEvaluationPanel();
    void endEvaluation();

    // Where the run reads the time; tests fix it.
    void setClocks(RunClocks clocks) { clocks_ = std::move(clocks); }
    const TypingRun& run() const { return *run_; }
    const Evaluation& evaluation() const { return run_->evaluation(); }

  protected:
    // Leaving hideButton or restoreButton by any means acts like pressing it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void createWidgets();
    void openTest();
    void prepareRun();
    void showRunEvents(RunEvents events);
    void startWriting();
    void showWrongKey(bool counted);
    void advanceLine();
    void showProgress();
    void showTempo(int tempo);
    void restoreHintLine();
    void stopRunTimers();
    // The student switched the recording on for this run.
    bool dictating() const { return HasDictation && run_ && run_->dictationActive(); }

    Session& session_;
    GraphWindows graphs_;
    RunClocks clocks_ = RunClocks::system();
    std::optional<TypingRun> run_;
    // The input line takes the focus back whenever it loses it, while a run is written.
    bool keepInputFocus_ = false;
    bool metronomeFlash_ = false;
};
