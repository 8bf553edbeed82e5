#include "platform/keyboard.h"

#include "core/codepage.h"

#include <QChar>
#include <array>
#include <string_view>

namespace {

struct KeyCode {
    int qtKey;
    int code;
};

// Keys that Qt names by function.
constexpr std::array FunctionKeys{
    KeyCode{Qt::Key_Backspace, vk::Back},
    KeyCode{Qt::Key_Tab, vk::Tab},
    KeyCode{Qt::Key_Backtab, vk::Tab},
    KeyCode{Qt::Key_Clear, 12},
    KeyCode{Qt::Key_Return, vk::Return},
    KeyCode{Qt::Key_Enter, vk::Return},
    KeyCode{Qt::Key_Shift, vk::Shift},
    KeyCode{Qt::Key_Control, vk::Control},
    KeyCode{Qt::Key_Alt, vk::Menu},
    KeyCode{Qt::Key_AltGr, vk::Menu},
    KeyCode{Qt::Key_Pause, 19},
    KeyCode{Qt::Key_CapsLock, vk::Capital},
    KeyCode{Qt::Key_Escape, vk::Escape},
    KeyCode{Qt::Key_Space, vk::Space},
    KeyCode{Qt::Key_PageUp, vk::Prior},
    KeyCode{Qt::Key_PageDown, vk::Next},
    KeyCode{Qt::Key_End, vk::End},
    KeyCode{Qt::Key_Home, vk::Home},
    KeyCode{Qt::Key_Left, vk::Left},
    KeyCode{Qt::Key_Up, vk::Up},
    KeyCode{Qt::Key_Right, vk::Right},
    KeyCode{Qt::Key_Down, vk::Down},
    KeyCode{Qt::Key_Print, 44},
    KeyCode{Qt::Key_Insert, vk::Insert},
    KeyCode{Qt::Key_Delete, vk::Delete},
    KeyCode{Qt::Key_Super_L, 91},
    KeyCode{Qt::Key_Meta, 91},
    KeyCode{Qt::Key_Super_R, 92},
    KeyCode{Qt::Key_Menu, vk::Apps},
    KeyCode{Qt::Key_NumLock, vk::NumLock},
    KeyCode{Qt::Key_ScrollLock, vk::Scroll},
};

// The characters on each key of a Czech keyboard (unshifted, shifted, right Alt), with the
// code the Windows Czech layout gives that key. The number row types Czech letters
// unshifted, so those keys keep the codes of the digits. Qt names a character key by
// the upper-case character it types.
struct CharacterKey {
    std::u16string_view chars;
    int code;
};

constexpr std::array CharacterKeys{
    CharacterKey{u";°", 192},          CharacterKey{u"+~", '1'},  CharacterKey{u"Ě", '2'},
    CharacterKey{u"Š^", '3'},          CharacterKey{u"Č", '4'},   CharacterKey{u"Ř", '5'},
    CharacterKey{u"Ž", '6'},           CharacterKey{u"Ý`", '7'},  CharacterKey{u"Á", '8'},
    CharacterKey{u"Í", '9'},           CharacterKey{u"É", '0'},   CharacterKey{u"=%", vk::OemPlus},
    CharacterKey{u"´ˇ¸", vk::OemPlus}, CharacterKey{u"Ú/÷", 219}, CharacterKey{u")(×", 221},
    CharacterKey{u"Ů\"$", 186},        CharacterKey{u"§!ß", 222}, CharacterKey{u"¨'¤", 220},
    CharacterKey{u"\\|", 226},         CharacterKey{u",?<", 188}, CharacterKey{u".:>", 190},
    CharacterKey{u"-_*", 189},         CharacterKey{u"€", 'E'},   CharacterKey{u"[", 'F'},
    CharacterKey{u"]", 'G'},           CharacterKey{u"#", 'X'},   CharacterKey{u"&", 'C'},
    CharacterKey{u"@", 'V'},           CharacterKey{u"{", 'B'},   CharacterKey{u"}", 'N'},
};

int characterKeyCode(char16_t upper) {
    for (const CharacterKey& k : CharacterKeys)
        if (k.chars.find(upper) != std::u16string_view::npos) return k.code;
    return 0;
}

// Numeric keypad with Num Lock on.
constexpr std::array KeypadKeys{
    KeyCode{Qt::Key_Asterisk, 106}, KeyCode{Qt::Key_Plus, 107},  KeyCode{Qt::Key_Minus, 109},
    KeyCode{Qt::Key_Period, 110},   KeyCode{Qt::Key_Comma, 110}, KeyCode{Qt::Key_Slash, 111},
};

struct DeadKey {
    int qtKey;
    int code;
    ShiftState shift;    // the shift state of the key that types it
    char16_t mark;       // the combining mark it puts on the next letter
    unsigned char alone; // the accent typed on its own (dead key + space)
};

// Where the Windows Czech layout has each accent and what it types on its own. The
// ring stands for the Shift+191 key, which the typing screen treats as the ring-letter key.
constexpr std::array DeadKeys{
    DeadKey{Qt::Key_Dead_Acute, vk::OemPlus, {}, u'\u0301', 180},
    DeadKey{Qt::Key_Dead_Caron, vk::OemPlus, Modifier::Shift, u'\u030C', 161},
    DeadKey{Qt::Key_Dead_Abovering, vk::Oem2, Modifier::Shift, u'\u030A', 176},
    DeadKey{Qt::Key_Dead_Diaeresis, 220, {}, u'\u0308', 168},
    DeadKey{Qt::Key_Dead_Circumflex, '3', {}, u'\u0302', '^'},
    DeadKey{Qt::Key_Dead_Grave, '7', {}, u'\u0300', '`'},
    DeadKey{Qt::Key_Dead_Breve, '4', {}, u'\u0306', 162},
    DeadKey{Qt::Key_Dead_Doubleacute, '0', {}, u'\u030B', 189},
    DeadKey{Qt::Key_Dead_Cedilla, vk::OemPlus, {}, u'\u0327', 184},
    DeadKey{Qt::Key_Dead_Ogonek, '6', {}, u'\u0328', 178},
    DeadKey{Qt::Key_Dead_Abovedot, '8', {}, u'\u0307', 255},
};

template <size_t N> int lookUp(const std::array<KeyCode, N>& table, int key) {
    for (const KeyCode& k : table)
        if (k.qtKey == key) return k.code;
    return 0;
}

const DeadKey* deadKeyOf(int qtKey) {
    for (const DeadKey& d : DeadKeys)
        if (d.qtKey == qtKey) return &d;
    return nullptr;
}

bool isLetter(int qtKey) {
    return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
}

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (const DeadKey* dead = deadKeyOf(qtKey)) return dead->code;
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
        if (const int code = lookUp(KeypadKeys, qtKey)) return code;
    }
    if (isLetter(qtKey) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    if (const int code = lookUp(FunctionKeys, qtKey)) return code;
    if (qtKey > 0 && qtKey <= 0xFFFF)
        return characterKeyCode(QChar(static_cast<char16_t>(qtKey)).toUpper().unicode());
    return 0;
}

// Characters that Windows delivers for keys regardless of the text the toolkit attaches.
int controlCharacterOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ctrl ? '\n' : '\r';
    case Qt::Key_Backspace:
        return ctrl ? 127 : '\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return ctrl ? 0 : '\t';
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return ' ';
    default:
        return ctrl && isLetter(qtKey) ? qtKey - Qt::Key_A + 1 : 0;
    }
}

// With Caps Lock on, xkb gives capitals without Shift and small letters with it, and the
// Czech letters of the number row as capitals. The letter the key types without the lock
// is the one whose case follows Shift. Characters of the right-Alt level are left as the
// layout gives them: it holds capitals without Shift (Đ, Ł).
QString withoutCapsLock(QString text, Qt::KeyboardModifiers modifiers, quint32 nativeModifiers) {
    const bool rightAlt =
        (modifiers & Qt::GroupSwitchModifier) || (nativeModifiers & xkbmask::LevelThree);
    if (!(nativeModifiers & xkbmask::Lock) || rightAlt) return text;
    const bool shift = modifiers & Qt::ShiftModifier;
    for (QChar& c : text)
        c = shift ? c.toUpper() : c.toLower();
    return text;
}

void appendCp1250(std::string& out, QChar c) {
    unsigned char b;
    if (toCp1250Char(c, b)) out.push_back(static_cast<char>(b));
}

bool printable(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Control;
}

// The key-down or key-up part of a key event. A dead key reports the key that carries
// its accent on a Windows Czech keyboard, with the Shift that key needs.
KeyStroke keyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    KeyStroke stroke;
    stroke.keyCode = keyCodeOf(qtKey, modifiers);
    stroke.shift = shiftStateOf(modifiers);
    if (const DeadKey* dead = deadKeyOf(qtKey))
        stroke.shift = dead->shift | (stroke.shift & (Modifier::Alt | Modifier::Ctrl));
    return stroke;
}

} // namespace

ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers) {
    ShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift |= Modifier::Shift;
    if (modifiers & Qt::AltModifier) shift |= Modifier::Alt;
    if (modifiers & Qt::ControlModifier) shift |= Modifier::Ctrl;
    return shift;
}

KeyStroke KeyTranslator::press(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                               quint32 nativeModifiers) {
    KeyStroke stroke = keyOf(qtKey, modifiers);
    // Alt combinations are commands: Windows sends them no character at all.
    if (modifiers & Qt::AltModifier) return stroke;

    const DeadKey* pending = deadKeyOf(deadKey_);
    if (deadKeyOf(qtKey)) {
        if (modifiers & Qt::ControlModifier) return stroke;
        // A second dead key types the first accent and waits itself for a letter.
        if (pending) stroke.chars.push_back(static_cast<char>(pending->alone));
        deadKey_ = qtKey;
        return stroke;
    }

    QString typed;
    if (const int control = controlCharacterOf(qtKey, modifiers))
        typed = QChar(static_cast<char16_t>(control));
    else if (!(modifiers & Qt::ControlModifier))
        for (const QChar c : withoutCapsLock(text, modifiers, nativeModifiers))
            if (printable(c)) typed.append(c);
    // Keys that type nothing (Shift, arrows...) leave an accent waiting.
    if (typed.isEmpty()) return stroke;

    if (pending) {
        deadKey_ = 0;
        if (qtKey == Qt::Key_Space) {
            stroke.chars.push_back(static_cast<char>(pending->alone));
            return stroke;
        }
        const QString composed =
            (typed.left(1) + QChar(pending->mark)).normalized(QString::NormalizationForm_C);
        unsigned char b;
        if (composed.size() == 1 && toCp1250Char(composed.at(0), b)) {
            stroke.chars.push_back(static_cast<char>(b));
            typed.remove(0, 1);
        } else {
            stroke.chars.push_back(static_cast<char>(pending->alone));
        }
    }
    for (const QChar c : typed)
        appendCp1250(stroke.chars, c);
    return stroke;
}

KeyStroke KeyTranslator::release(int qtKey, Qt::KeyboardModifiers modifiers, const QString&) {
    return keyOf(qtKey, modifiers);
}
