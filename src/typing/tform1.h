// The typing screen: one run of a test, from the start panel through the writing, line by
// line under the template, to the evaluation panel.
#pragma once

#include "platform/keyboard.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

class AutoLabel;
class Panel;
class QGroupBox;
class QLabel;
class QTimer;
class TForm1;

// Where the time-limit hint leaves room for the arrows drawn over it: figure spaces, as
// wide as a digit, instead of the control bytes a symbol font would have drawn there.
inline const QString ArrowPlaceholder = QString(2, QChar(0x2007));

// Set by the test menu before each showing: the activation then places the window.
inline bool PlaceTypingScreen = false;

// The input line. It does no editing of its own: every key goes through the typing
// screen's handlers, which alone decide what is inserted.
class InputLine : public QLineEdit {
  public:
    explicit InputLine(TForm1* form);
    void appendChar(std::uint8_t c);
    int position() const { return static_cast<int>(text().size()); }

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    TForm1* form_;
    KeyTranslator translator_;
};

// The button that carries the end message and receives the results-panel keys.
class ResultsButton : public QPushButton {
  public:
    ResultsButton(TForm1* form, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    TForm1* form_;
};

class TForm1 : public QDialog {
  public:
    TForm1();

    // Header labels.
    QLabel* popisl;
    AutoLabel *popisodz, *popisra, *popisraz, *popisoduh, *popisn, *naps, *cas, *popissl, *sloupec;
    Panel* panelm;
    QLabel* predloha;
    AutoLabel* chyby;
    Panel* Panel2;
    QLabel* posice;
    InputLine* psradek;
    Panel *cara, *carach;
    std::array<QLabel*, 11> chradek{}; // 1-10
    std::array<QLabel*, 10> pspopis{}; // 1-9
    QLabel* pspopisk;
    Panel* Panel1;
    Panel *Panelstart, *Panelstin;
    AutoLabel *panelstart1, *panelstart2;
    Panel *Panelzv, *Panelzvs;
    AutoLabel *popiszvc, *Popiszv;
    Panel* Panelkl;
    QLabel* klavesnice;
    AutoLabel *popiskl, *Labelml, *popismet, *popiskonec, *popisrych, *pssipky;
    QTimer *Timer1, *Timer2, *Timer3;

    // Evaluation panel.
    Panel* vyhod;
    QLabel* zahlavi;
    Panel* Panel3;
    AutoLabel *pocethr, *pocetch, *pocetcis, *casod;
    QGroupBox *prbox, *rybox, *znbox;
    AutoLabel *prpopis2, *presnost, *rpopis2, *rychlost, *stisky;
    AutoLabel *znamkap, *znamkar, *znamkac;
    QPushButton *Graf1p, *graf2r, *skryj, *obnov;
    ResultsButton* tldalsi;

    // The currently written row's error-mark label.
    QLabel* CurrentErrorLabel = nullptr;

    // Line entry.
    void psradekKeyDown(int& key, unsigned shift);
    void psradekKeyPress(std::uint8_t& key);
    void psradekKeyUp(int key, unsigned shift);
    void psradekExit();
    void psradekMouseDown();
    void BuildTemplateLine();
    void MarkError(std::uint8_t expected, std::uint8_t typed);
    void AdvanceLine();
    std::uint8_t ExpectedChar() const;

    // Run.
    void PrepareRun();
    void ShowProgress();
    void StartWriting();

    // Clock, bell and metronome.
    // Refreshes the clock; the time itself comes from the monotonic clock, so a late or
    // missed tick never changes the writing time.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void ShowBellPanel();
    void ChangeTempo(int delta);
    void ChangeTimeLimit(int delta);
    void ShowTimeLimit();

    // Evaluation and results panel.
    void ShowEvaluation();
    void tldalsiKeyDown(int key, unsigned shift);
    void Graf1pClick();
    void graf2rClick();
    void skryjClick();
    void obnovClick();
    void EndEvaluation();

  protected:
    // Leaving skryj or obnov by any means acts like pressing it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void FormCreate();
    void CreateEvaluationPanel();
    void FormActivate();
    void SetDictationLabel();
    void ToggleDictation();
    void RestoreHintLine();
    void StopRunTimers();
    void ReadWritingClock();

    // When the start key was pressed, on the monotonic clock.
    std::int64_t writingStartedMs_ = 0;
};

void ErrorBeep();
void MarginBeep();
// Caps Lock, Num Lock and Scroll Lock off for the whole run.
void ClearLockKeys();
