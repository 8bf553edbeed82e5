// Keyboard: Qt key events become what the typing screen judges, a key-down code (the
// Windows virtual-key code with a shift state) and zero or more characters in cp1250, as
// a Windows Czech layout would deliver them. Dead keys are composed here. Caps Lock never
// changes a judged character: with the lock on, a letter takes the case Shift alone gives
// it, as the key types without the lock (a Wayland client cannot switch the lock off).
#pragma once

#include "core/keys.h"

#include <QString>
#include <Qt>
#include <string>

// Bits of the xkb modifier mask that Qt hands over as QKeyEvent::nativeModifiers() on X11
// (the core key state) and on Wayland (the compositor's mask, before the key acts).
namespace xkbmask {
constexpr quint32 Lock = 0x02;       // Caps Lock is on
constexpr quint32 LevelThree = 0x80; // right Alt (Mod5) is held
} // namespace xkbmask

struct KeyStroke {
    int keyCode = 0; // 0: no key-down (a key Qt reports that Windows has no code for)
    ShiftState shift;
    std::string chars; // cp1250 characters this key press delivers, in order
};

class KeyTranslator {
  public:
    // A key press. Dead keys give their key-down and no character; the next key composes.
    // nativeModifiers is the xkb mask of the event (0 where the platform has none).
    KeyStroke press(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                    quint32 nativeModifiers = 0);
    // A key release: its key-down code and shift state.
    KeyStroke release(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    void reset() { deadKey_ = 0; }
    bool deadKeyPending() const { return deadKey_ != 0; }

  private:
    int deadKey_ = 0;
};

ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers);
