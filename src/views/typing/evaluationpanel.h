// The evaluation panel over the typing area: the counts, the speed, the error percentage
// and the marks of a finished run, the graph buttons, and the button that carries the end
// message and takes the panel's keys.
#pragma once

#include "core/evaluation.h"
#include "core/keys.h"
#include "views/graphs/graphwindow.h"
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
    // A graph button was pressed.
    std::function<void(Graph graph)> onGraph;
    // The hide button was pressed or lost the focus while the screen is shown.
    std::function<void()> onHide;

    // The end button takes the keys.
    void focusEndButton();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void nameWidgets();

    char endKey_ = 'K';
    QLabel* evaluationHeader_;
    Panel* countsPanel_;
    AutoLabel *grossStrokesLabel_, *errorsTimesTenLabel_, *netStrokesLabel_, *writingTimeLabel_;
    QGroupBox *accuracyBox_, *speedBox_, *marksBox_;
    AutoLabel *allowedErrorsLabel_, *errorPercentLabel_, *minimumSpeedLabel_, *speedLabel_,
        *graphKeysLabel_;
    AutoLabel *accuracyMarkLabel_, *speedMarkLabel_, *overallMarkLabel_;
    QPushButton *accuracyGraphButton_, *speedGraphButton_, *hideButton_;
    ResultsButton* endButton_;
};

// A button of the panel and the typing screen: it never takes the focus from the keys.
QPushButton* panelButton(QWidget* parent, const QString& caption, int left, int top, int width,
                         int height);
