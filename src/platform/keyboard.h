// Keyboard: Qt key events become what the typing screen judges, a key-down code (the
// Windows virtual-key code with a shift state) and zero or more characters in cp1250, as
// a Windows Czech layout would deliver them. Dead keys are composed here.
#pragma once

#include <QString>
#include <Qt>
#include <string>

namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35,
                     Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     Apps = 93, NumLock = 144, Scroll = 145, OemPlus = 187, Oem2 = 191, Oem3 = 192;
} // namespace vk

// Shift state bits.
inline constexpr unsigned ssShift = 1, ssAlt = 2, ssCtrl = 4;
inline bool AltOnly(unsigned shift) {
    return shift == ssAlt;
}
inline bool ShiftOnly(unsigned shift) {
    return shift == ssShift;
}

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
