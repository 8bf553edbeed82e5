// The choice between writing a test for practice and for a mark, or going back.
#pragma once

#include "views/surface/view.h"

#include <optional>

class QPushButton;

class PracticeOrGradedDialog : public View {
  public:
    enum class Choice { Practice, Graded, Back };

    explicit PracticeOrGradedDialog(Surface& surface);
    // Runs the dialog on the surface, with the graded button enabled or not, and returns
    // what the student chose; nothing when the program is ending.
    std::optional<Choice> run(bool gradedAllowed);
    // What the student chose at the last showing; Back when the dialog was closed otherwise.
    Choice choice() const { return choice_; }

  protected:
    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void choose(Choice choice);

    Choice choice_ = Choice::Back;
    QPushButton* practiceButton_;
    QPushButton* gradedButton_; // disabled when the test has all its graded results
    QPushButton* backButton_;
};
