/*
 * Turns keys and text into press-and-release pairs of key events sent straight to a widget;
 * typeText picks a Qt key code and Shift for each character.
 */
#include "support/typist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

void pressKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, w, static_cast<Qt::Key>(key), text, modifiers);
}

void pressKeyWithMask(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers,
                      quint32 nativeModifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Native scan code and virtual key are zero and only the native modifier mask is set;
        // sendEvent delivers the event at once.
        QKeyEvent event(type, key, modifiers, 0, 0, nativeModifiers, text);
        QApplication::sendEvent(w, &event);
    }
}

void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c == '\r') {
            pressKey(w, Qt::Key_Return, "\r");
        } else if (c == ' ') {
            pressKey(w, Qt::Key_Space, " ");
        } else {
            // Letter key codes are the upper-case characters, so 'a' sends Key_A with text "a",
            // and 'A' sends Key_A with text "A" and Shift.
            const QChar upper = c.toUpper();
            const bool shifted = c.isUpper();
            pressKey(w, upper.unicode(), QString(c), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
}

void pressAlt(QWidget* w, char letter, Qt::KeyboardModifiers extra) {
    // The letter is taken as upper case: 'S' gives Key_A + 18, which is Key_S, and the event
    // carries no text.
    pressKey(w, Qt::Key_A + (letter - 'A'), QString(), Qt::AltModifier | extra);
}
