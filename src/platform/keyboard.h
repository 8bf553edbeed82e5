// Keyboard: Qt key events become what the typing screen judges, a key-down code (the
// Windows virtual-key code with a shift state) and zero or more characters in cp1250, as
// a Windows Czech layout would deliver them. Dead keys are composed here.
#pragma once

#include "core/keys.h"

#include <QString>
#include <Qt>
#include <string>

struct KeyStroke {
    int keyCode = 0; // 0: no key-down (a key Qt reports that Windows has no code for)
    unsigned shift = 0;
    std::string chars; // cp1250 characters this key press delivers, in order
};

class KeyTranslator {
  public:
    // A key press. Dead keys give their key-down and no character; the next key composes.
    KeyStroke press(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    // A key release: its key-down code and shift state.
    KeyStroke release(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
    void reset() { deadKey_ = 0; }
    bool deadKeyPending() const { return deadKey_ != 0; }

  private:
    int deadKey_ = 0;
};

unsigned ShiftStateOf(Qt::KeyboardModifiers modifiers);
