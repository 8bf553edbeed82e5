// The choice between writing a test for practice and for a mark, or going back.
#pragma once

#include "views/surface/view.h"

class QPushButton;

class PracticeOrGradedDialog : public View {
  public:
    enum class Choice { Practice, Graded, Back };

    explicit PracticeOrGradedDialog(Surface& surface);
    // What the student chose at the last showing; Back when the dialog was closed otherwise.
    Choice choice() const { return choice_; }

    QPushButton* practiceButton;
    QPushButton* gradedButton; // the menu disables it at three graded results
    QPushButton* backButton;

  protected:
    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void choose(Choice choice);

    Choice choice_ = Choice::Back;
};
