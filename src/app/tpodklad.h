// The background: a navy, borderless window over the whole screen. When it is first
// shown it runs the test menu modally, and when the menu returns it closes, which ends
// the program.
#pragma once

#include <QWidget>

class Tpodklad : public QWidget {
  public:
    Tpodklad();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormActivate();
    bool activated_ = false;
};
