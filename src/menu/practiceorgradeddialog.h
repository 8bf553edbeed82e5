// The choice between writing a test for practice and for a mark, or going back.
#pragma once

#include <QDialog>

class QPushButton;

// True for a practice run, false for a graded one; kept until the next choice.
inline bool PracticeMode = false;

class PracticeOrGradedDialog : public QDialog {
  public:
    PracticeOrGradedDialog();

    QPushButton* practiceButton;
    QPushButton* gradedButton; // the menu disables it at three graded results
    QPushButton* backButton;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void choosePractice();
    void chooseGraded();
    void goBack();
};

void ResetChoice();
