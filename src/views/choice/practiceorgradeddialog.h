// The choice between writing a test for practice and for a mark, or going back.
#pragma once

#include <QDialog>

class QPushButton;

class PracticeOrGradedDialog : public QDialog {
  public:
    enum class Choice { Practice, Graded, Back };

    PracticeOrGradedDialog();
    // What the student chose at the last showing; Back when the dialog was closed otherwise.
    Choice choice() const { return choice_; }

    QPushButton* practiceButton;
    QPushButton* gradedButton; // the menu disables it at three graded results
    QPushButton* backButton;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void choose(Choice choice);

    Choice choice_ = Choice::Back;
};
