#include "platform/keyboard.h"
#include "platform/system.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

Qt::CursorShape overrideShape() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

// Hiding twice and showing once shows the pointer again; neither side touches an
// override cursor that someone else set.
TEST(System, PointerHidingDoesNotStack) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    hidePointer();
    hidePointer();
    EXPECT_TRUE(pointerHidden());
    EXPECT_EQ(overrideShape(), Qt::BlankCursor);
    showPointer();
    EXPECT_FALSE(pointerHidden());
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    showPointer();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(System, MovePointer) {
    movePointer(123, 45);
    EXPECT_EQ(QCursor::pos(), QPoint(123, 45));
}

// Off X11 there are no lock keys to clear; this must simply do nothing.
TEST(System, LockKeysOffX11) {
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "runs on X11 below";
    clearKeyboardLocks();
    EXPECT_FALSE(lockKeyOn(vk::Capital));
    EXPECT_FALSE(lockKeyOn(vk::NumLock));
}

} // namespace

// Xlib's macros clash with Qt's names (CursorShape...), so Xlib comes after the Qt code.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {

// On an X server (QT_QPA_PLATFORM=xcb): switches the locks on and clears them.
TEST(System, ClearsCapsLockAndNumLockOnX11) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the xcb platform";
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    const unsigned numLock = XkbKeysymToModifiers(display, XK_Num_Lock);
    ASSERT_NE(numLock, 0u);
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask | numLock, LockMask | numLock);
    XSync(display, False);
    ASSERT_TRUE(lockKeyOn(vk::Capital));
    ASSERT_TRUE(lockKeyOn(vk::NumLock));

    clearKeyboardLocks();
    EXPECT_FALSE(lockKeyOn(vk::Capital));
    EXPECT_FALSE(lockKeyOn(vk::NumLock));
    EXPECT_FALSE(lockKeyOn(vk::Scroll));
}

} // namespace
