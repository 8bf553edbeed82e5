#include "views/surface/surface.h"

#include "views/surface/view.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {
constexpr const char* IdleCaption = "podklad";

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}
} // namespace

Surface::Surface() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(IdleCaption);
    setBackground(this, colors::Navy);
    qApp->installEventFilter(this);
}

Surface::~Surface() {
    qApp->removeEventFilter(this);
}

void Surface::showOverScreen() {
    // The monitor the student works at is the one with the pointer; where the pointer is
    // not known (Wayland) the compositor chooses.
    if (QScreen* pointed = QGuiApplication::screenAt(QCursor::pos())) setScreen(pointed);
    // Without a window manager full screen means nothing, so the surface is given the
    // screen's whole area first; a window manager or a compositor then makes it full screen
    // on the monitor it placed it on.
    setGeometry(screen()->geometry());
    showFullScreen();
}

bool Surface::runModal(View& view) {
    // The widget that had the keys gets them back when the view closes.
    const QPointer<QWidget> focus = focusWidget();
    // The mouse goes through the views underneath to the surface, which takes no input.
    std::vector<std::pair<View*, bool>> views;
    for (View* other : findChildren<View*>(Qt::FindDirectChildrenOnly)) {
        views.emplace_back(other, other->testAttribute(Qt::WA_TransparentForMouseEvents));
        other->setAttribute(Qt::WA_TransparentForMouseEvents, other != &view);
    }
    running_.push_back(&view);
    showTopCaption();
    view.raise();
    view.exec();
    std::erase(running_, &view);
    for (const auto& [other, transparent] : views)
        other->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
    showTopCaption();
    if (focus && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
    return !view.isVisible();
}

void Surface::showTopCaption() {
    setWindowTitle(running_.empty() ? QString(IdleCaption) : running_.back()->windowTitle());
}

void Surface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A compositor gives the full-screen size when it is ready; the views follow.
    for (View* view : findChildren<View*>(Qt::FindDirectChildrenOnly))
        view->place();
}

bool Surface::eventFilter(QObject* watched, QEvent* event) {
    if (running_.empty() || !isInput(event->type()) || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(watched);
    // Message boxes are windows of their own and take their input.
    if (widget->window() != this) return false;
    const View* top = running_.back();
    return widget != top && !top->isAncestorOf(widget);
}
