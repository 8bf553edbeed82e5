// A view of the surface: a child of the one window that stands where its rule puts it on
// the surface, and runs modally over the views under it.
#pragma once

#include <QDialog>
#include <QSize>

class Surface;

class View : public QDialog {
    Q_OBJECT
  public:
    // The caption names the window while the view is on top.
    View(Surface& surface, const QString& caption);

    // Runs the view on its surface; false when the program is ending (see Surface).
    bool runModal();
    // Puts the view where its rule puts it on the surface as it is now.
    void place();

  protected:
    // The view's top left on a surface of this size.
    virtual QPoint placeOn(QSize surface) const = 0;

    void showEvent(QShowEvent* event) override;
    // Tab and Backtab go round the view's own widgets only.
    bool focusNextPrevChild(bool next) override;

  private:
    Surface& surface_;
};

// The test menu's size; the choice stands over it.
inline constexpr QSize MenuSize(640, 472);

// The top left of a view of this size centred on the surface, moved down by `below`.
QPoint centredOn(QSize surface, QSize view, int below = 0);
