// Drives the typing screen with real key events, as a student's keyboard would.
#pragma once

#include <QString>
#include <QWidget>
#include <Qt>

// Presses and releases one key: Qt key code, the text it carries, modifiers.
void pressKey(QWidget* w, int key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Presses and releases one key as X11 and Wayland deliver it, with the xkb modifier mask
// (QKeyEvent::nativeModifiers) that tells the locks.
void pressKeyWithMask(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers modifiers,
                      quint32 nativeModifiers);
// Types text character by character; "\r" is Enter.
void typeText(QWidget* w, const QString& text);
// Alt + a letter.
void pressAlt(QWidget* w, char letter, Qt::KeyboardModifiers extra = Qt::NoModifier);
