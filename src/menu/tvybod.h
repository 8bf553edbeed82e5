// The choice between writing a test for practice and for a mark, or going back.
#pragma once

#include <QDialog>

class QPushButton;

// True for a practice run, false for a graded one; kept until the next choice.
inline bool PracticeMode = false;

class Tvybod : public QDialog {
  public:
    Tvybod();

    QPushButton* Button1; // practice
    QPushButton* Button2; // graded; the menu disables it at three graded results
    QPushButton* Button3; // back

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

void ResetChoice();
