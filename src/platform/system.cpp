#include "platform/system.h"

#include "platform/keyboard.h"

#include <QCursor>
#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

Display* x11Display() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The real modifier that locks with the lock key. Caps Lock is always Lock; Num Lock and
// Scroll Lock are bound by the layout, and Scroll Lock usually to no modifier at all, so
// that it cannot stay on.
unsigned lockMask(Display* display, int virtualKey) {
    switch (virtualKey) {
    case vk::Capital:
        return LockMask;
    case vk::NumLock:
        return XkbKeysymToModifiers(display, XK_Num_Lock);
    case vk::Scroll:
        return XkbKeysymToModifiers(display, XK_Scroll_Lock);
    default:
        return 0;
    }
}

} // namespace

void clearKeyboardLocks() {
    Display* display = x11Display();
    if (!display) return;
    const unsigned locks = lockMask(display, vk::Capital) | lockMask(display, vk::NumLock) |
                           lockMask(display, vk::Scroll);
    XkbLockModifiers(display, XkbUseCoreKbd, locks, 0);
    XSync(display, False);
}

bool lockKeyOn(int virtualKey) {
    Display* display = x11Display();
    if (!display) return false;
    const unsigned mask = lockMask(display, virtualKey);
    XkbStateRec state;
    if (!mask || XkbGetState(display, XkbUseCoreKbd, &state) != Success) return false;
    return (state.locked_mods & mask) != 0;
}

// The application's override cursor is the one record of whether the pointer is hidden.
bool pointerHidden() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

void hidePointer() {
    if (!pointerHidden()) QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void showPointer() {
    if (pointerHidden()) QGuiApplication::restoreOverrideCursor();
}

void movePointer(int x, int y) {
    // A Wayland client cannot place the pointer; Qt would only warn about it.
    if (QGuiApplication::platformName().startsWith("wayland")) return;
    QCursor::setPos(x, y);
}
