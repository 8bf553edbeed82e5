// The background: a navy, borderless window over the whole screen. When it is first
// shown it runs the test menu modally, and when the menu returns it closes, which ends
// the program.
#pragma once

#include <QWidget>

class TestMenu;

class BackgroundWindow : public QWidget {
  public:
    explicit BackgroundWindow(TestMenu& menu);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void runMenu();
    TestMenu& menu_;
    bool activated_ = false;
};
