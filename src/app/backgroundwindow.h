// The background: a navy, borderless window over the whole screen. When it is first
// shown it runs the test menu modally, and when the menu returns it closes, which ends
// the program.
#pragma once

#include <QWidget>

class BackgroundWindow : public QWidget {
  public:
    BackgroundWindow();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void runMenu();
    bool activated_ = false;
};
