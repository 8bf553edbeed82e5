// The evaluation panel over the typing area: the counts, the speed, the error percentage
// and the marks of a finished run, the graph buttons, and the button that carries the end
// message and takes the panel's keys.
#pragma once

#include "core/evaluation.h"
#include "core/keys.h"
#include "views/widgets/look.h"

#include <QPushButton>
#include <functional>

class QGroupBox;
class QLabel;

// Takes every key while the panel is up; the panel hands them on.
class ResultsButton : public QPushButton {
  public:
    explicit ResultsButton(QWidget* parent);
    std::function<void(int key, ShiftState shift)> onKey;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class EvaluationPanel : public Panel {
  public:
    explicit EvaluationPanel(QWidget* screen);

    // Shows a result. A practice run ends with Alt K, a graded one with Alt Q after the
    // teacher was called.
    void showResult(const Evaluation& e, bool practice);
    char endKey() const { return endKey_; }

    // The panel's keys (Alt P, Alt R, the end key), from the end button.
    std::function<void(int key, ShiftState shift)> onKey;

    QLabel* evaluationHeader;
    Panel* countsPanel;
    AutoLabel *grossStrokesLabel, *errorsTimesTenLabel, *netStrokesLabel, *writingTimeLabel;
    QGroupBox *accuracyBox, *speedBox, *marksBox;
    AutoLabel *allowedErrorsLabel, *errorPercentLabel, *minimumSpeedLabel, *speedLabel,
        *graphKeysLabel;
    AutoLabel *accuracyMarkLabel, *speedMarkLabel, *overallMarkLabel;
    QPushButton *accuracyGraphButton, *speedGraphButton, *hideButton;
    ResultsButton* endButton;

  private:
    char endKey_ = 'K';
};

// A button of the panel and the typing screen: it never takes the focus from the keys.
QPushButton* panelButton(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height);
