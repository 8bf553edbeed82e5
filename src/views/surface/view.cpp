#include "views/surface/view.h"

#include "views/surface/surface.h"

View::View(Surface& surface, const QString& caption) : QDialog(&surface), surface_(surface) {
    // A child of the surface, not a window of its own.
    setWindowFlags(Qt::Widget);
    setWindowTitle(caption);
    hide();
}

bool View::runModal() {
    return surface_.runModal(*this);
}

void View::place() {
    move(placeOn(surface_.size()));
}

void View::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    place();
    // The keys come to the view; a view that has a widget for them gives it the focus when
    // it is shown.
    setFocus();
}

bool View::focusNextPrevChild(bool next) {
    QWidget* start = focusWidget();
    if (!start || !isAncestorOf(start)) start = this;
    for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w != start;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QPoint centredOn(QSize surface, QSize view, int below) {
    return {(surface.width() - view.width()) / 2, (surface.height() - view.height()) / 2 + below};
}
