// The program's one window: a navy, borderless surface over the whole screen it is on. The
// test menu, the typing screen, the practice-or-graded choice and the graphs are views on it.
// One view at a time runs modally: it takes the keys and the mouse, the views under it are
// inert, and the window bears its caption.
#pragma once

#include <QWidget>
#include <vector>

class View;

class Surface : public QWidget {
  public:
    Surface();
    ~Surface() override;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Shows the surface over the whole screen it is on, with or without a window manager
    // and under a Wayland compositor alike.
    void showOverScreen();

    // Runs the view until it closes, over the views already running. False when its loop
    // returned with the view still up: the program is ending and the view was never
    // answered, so nothing may follow from it.
    bool runModal(View& view);
    // The view running on top, or null.
    View* topView() const { return running_.empty() ? nullptr : running_.back(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Keeps input away from every widget of this window outside the view on top.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTopCaption();
    std::vector<View*> running_;
};
