#include "support/typist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

void PressKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, w, static_cast<Qt::Key>(key), text, modifiers);
}

void PressKeyWithMask(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers,
                      quint32 nativeModifiers) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, 0, 0, nativeModifiers, text);
        QApplication::sendEvent(w, &event);
    }
}

void TypeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c == '\r') {
            PressKey(w, Qt::Key_Return, "\r");
        } else if (c == ' ') {
            PressKey(w, Qt::Key_Space, " ");
        } else {
            const QChar upper = c.toUpper();
            const bool shifted = c.isUpper();
            PressKey(w, upper.unicode(), QString(c), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
}

void PressAlt(QWidget* w, char letter, Qt::KeyboardModifiers extra) {
    PressKey(w, Qt::Key_A + (letter - 'A'), QString(), Qt::AltModifier | extra);
}
