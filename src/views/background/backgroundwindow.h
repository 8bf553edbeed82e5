// The background: a navy, borderless window over the whole screen. When it is first
// shown it runs the test menu modally, and when the menu returns it closes, which ends
// the program.
#pragma once

#include <QWidget>

struct Windows;

class BackgroundWindow : public QWidget {
  public:
    explicit BackgroundWindow(const Windows& windows);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void runMenu();
    const Windows& windows_;
    bool activated_ = false;
};
