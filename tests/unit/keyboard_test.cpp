#include "core/codepage.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One key press and what the typing screen must get from it. Expected characters are
// written in UTF-8 and compared as cp1250.
struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int keyCode;
    unsigned shift;
    const char* chars;
    quint32 native = 0; // the xkb modifier mask of the event
};

struct Sequence {
    const char* name;
    std::vector<Press> presses;
};

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

std::string cp(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8));
}

void runSequences(const std::vector<Sequence>& sequences) {
    for (const Sequence& seq : sequences) {
        KeyTranslator translator;
        for (size_t i = 0; i < seq.presses.size(); ++i) {
            const Press& p = seq.presses[i];
            const KeyStroke s =
                translator.press(p.key, p.modifiers, QString::fromUtf8(p.text), p.native);
            SCOPED_TRACE(testing::Message() << seq.name << ", press " << i + 1);
            EXPECT_EQ(s.keyCode, p.keyCode);
            EXPECT_EQ(s.shift, p.shift);
            EXPECT_EQ(s.chars, cp(p.chars));
        }
    }
}

TEST(KeyTranslator, KeysOfTheCzechKeyboard) {
    runSequences({
        {"letters",
         {{Qt::Key_A, None, "a", 'A', 0, "a"}, {Qt::Key_Z, Shift, "Z", 'Z', ssShift, "Z"}}},
        {"number row letters",
         {{0x11A, None, "ě", 50, 0, "ě"},
          {0x160, None, "š", 51, 0, "š"},
          {0x10C, None, "č", 52, 0, "č"},
          {0x158, None, "ř", 53, 0, "ř"},
          {0x17D, None, "ž", 54, 0, "ž"},
          {Qt::Key_Yacute, None, "ý", 55, 0, "ý"},
          {Qt::Key_Aacute, None, "á", 56, 0, "á"},
          {Qt::Key_Iacute, None, "í", 57, 0, "í"},
          {Qt::Key_Eacute, None, "é", 48, 0, "é"},
          {Qt::Key_Uacute, None, "ú", 219, 0, "ú"},
          {0x16E, None, "ů", 186, 0, "ů"}}},
        {"capitals without Shift stay where the platform tells no lock",
         {{0x158, None, "Ř", 53, 0, "Ř"}, {0x16E, None, "Ů", 186, 0, "Ů"}}},
        {"shifted digits",
         {{Qt::Key_2, Shift, "2", 50, ssShift, "2"}, {Qt::Key_0, Shift, "0", 48, ssShift, "0"}}},
        {"punctuation",
         {{Qt::Key_Semicolon, None, ";", 192, 0, ";"},
          {Qt::Key_Plus, None, "+", 49, 0, "+"},
          {Qt::Key_Equal, None, "=", 187, 0, "="},
          {Qt::Key_Percent, Shift, "%", 187, ssShift, "%"},
          {Qt::Key_Comma, None, ",", 188, 0, ","},
          {Qt::Key_Question, Shift, "?", 188, ssShift, "?"},
          {Qt::Key_Period, None, ".", 190, 0, "."},
          {Qt::Key_Minus, None, "-", 189, 0, "-"},
          {Qt::Key_ParenRight, None, ")", 221, 0, ")"},
          {Qt::Key_Slash, Shift, "/", 219, ssShift, "/"},
          {Qt::Key_QuoteDbl, Shift, "\"", 186, ssShift, "\""},
          {Qt::Key_section, None, "§", 222, 0, "§"}}},
        {"right Alt characters arrive as characters",
         {{Qt::Key_AltGr, Qt::GroupSwitchModifier, "", 18, 0, ""},
          {Qt::Key_At, Qt::GroupSwitchModifier, "@", 'V', 0, "@"},
          {Qt::Key_BracketLeft, None, "[", 'F', 0, "["},
          {0x20AC, None, "€", 'E', 0, "€"}}},
        {"keys that type control characters",
         {{Qt::Key_Return, None, "\r", 13, 0, "\r"},
          {Qt::Key_Enter, Keypad, "\r", 13, 0, "\r"},
          {Qt::Key_Backspace, None, "", 8, 0, "\b"},
          {Qt::Key_Tab, None, "\t", 9, 0, "\t"},
          {Qt::Key_Escape, None, "", 27, 0, "\x1b"},
          {Qt::Key_Space, None, " ", 32, 0, " "}}},
        {"keys that type nothing",
         {{Qt::Key_Delete, None, "\x7f", 46, 0, ""},
          {Qt::Key_Insert, Shift, "", 45, ssShift, ""},
          {Qt::Key_Left, None, "", 37, 0, ""},
          {Qt::Key_Up, None, "", 38, 0, ""},
          {Qt::Key_Right, None, "", 39, 0, ""},
          {Qt::Key_Down, Alt, "", 40, ssAlt, ""},
          {Qt::Key_Home, None, "", 36, 0, ""},
          {Qt::Key_End, None, "", 35, 0, ""},
          {Qt::Key_PageUp, None, "", 33, 0, ""},
          {Qt::Key_PageDown, None, "", 34, 0, ""},
          {Qt::Key_Shift, Shift, "", 16, ssShift, ""},
          {Qt::Key_Control, Ctrl, "", 17, ssCtrl, ""},
          {Qt::Key_Alt, Alt, "", 18, ssAlt, ""},
          {Qt::Key_CapsLock, None, "", 20, 0, ""},
          {Qt::Key_NumLock, None, "", 144, 0, ""},
          {Qt::Key_ScrollLock, None, "", 145, 0, ""},
          {Qt::Key_Menu, None, "", 93, 0, ""},
          {Qt::Key_F1, None, "", 112, 0, ""},
          {Qt::Key_F12, None, "", 123, 0, ""}}},
        {"keypad digits",
         {{Qt::Key_5, Keypad, "5", 101, 0, "5"}, {Qt::Key_Plus, Keypad, "+", 107, 0, "+"}}},
        {"Alt combinations give no character",
         {{Qt::Key_D, Alt, "d", 'D', ssAlt, ""},
          {Qt::Key_K, Alt | Shift, "K", 'K', ssAlt | ssShift, ""},
          {0x11A, Alt, "ě", 50, ssAlt, ""}}},
        {"Ctrl+letter gives the control character",
         {{Qt::Key_A, Ctrl, "a", 'A', ssCtrl, "\x01"},
          {Qt::Key_Z, Ctrl | Shift, "Z", 'Z', ssCtrl | ssShift, "\x1a"},
          {0x11A, Ctrl, "ě", 50, ssCtrl, ""},
          {Qt::Key_Return, Ctrl, "\n", 13, ssCtrl, "\n"}}},
        {"characters outside cp1250 are not delivered",
         {{0x416, None, "ж", 0, 0, ""}, {Qt::Key_A, None, "aж", 'A', 0, "a"}}},
    });
}

TEST(KeyTranslator, DeadKeysComposeAsTheCzechLayout) {
    const Press caron{Qt::Key_Dead_Caron, Shift, "", 187, ssShift, ""};
    const Press acute{Qt::Key_Dead_Acute, None, "", 187, 0, ""};
    const Press ring{Qt::Key_Dead_Abovering, Shift, "", 191, ssShift, ""};
    runSequences({
        {"caron + letters",
         {caron,
          {Qt::Key_C, None, "c", 'C', 0, "č"},
          caron,
          {Qt::Key_C, Shift, "C", 'C', ssShift, "Č"},
          caron,
          {Qt::Key_T, None, "t", 'T', 0, "ť"},
          caron,
          {Qt::Key_D, None, "d", 'D', 0, "ď"},
          caron,
          {Qt::Key_N, None, "n", 'N', 0, "ň"},
          caron,
          {Qt::Key_T, Shift, "T", 'T', ssShift, "Ť"},
          caron,
          {Qt::Key_E, None, "e", 'E', 0, "ě"}}},
        {"acute + letters",
         {acute,
          {Qt::Key_O, None, "o", 'O', 0, "ó"},
          acute,
          {Qt::Key_O, Shift, "O", 'O', ssShift, "Ó"},
          acute,
          {Qt::Key_E, Shift, "E", 'E', ssShift, "É"}}},
        {"ring + u",
         {ring,
          {Qt::Key_U, None, "u", 'U', 0, "ů"},
          ring,
          {Qt::Key_U, Shift, "U", 'U', ssShift, "Ů"}}},
        {"the dead caron's key-down does not depend on the Shift Qt reports",
         {{Qt::Key_Dead_Caron, None, "", 187, ssShift, ""}, {Qt::Key_S, None, "s", 'S', 0, "š"}}},
        {"dead key + space types the accent",
         {caron,
          {Qt::Key_Space, None, " ", 32, 0, "ˇ"},
          acute,
          {Qt::Key_Space, None, " ", 32, 0, "´"},
          ring,
          {Qt::Key_Space, None, " ", 32, 0, "°"},
          {Qt::Key_Dead_Diaeresis, None, "", 220, 0, ""},
          {Qt::Key_Space, None, " ", 32, 0, "¨"}}},
        {"a letter the accent does not combine with follows the accent",
         {caron,
          {Qt::Key_X, None, "x", 'X', 0, "ˇx"},
          caron,
          {Qt::Key_A, None, "a", 'A', 0, "ˇa"}, // ǎ exists, but not in cp1250
          ring,
          {Qt::Key_O, None, "o", 'O', 0, "°o"},
          acute,
          {Qt::Key_1, Shift, "1", '1', ssShift, "´1"},
          acute,
          {Qt::Key_Return, None, "\r", 13, 0, "´\r"}}},
        {"dead + dead: the first accent, the second waits",
         {caron,
          {Qt::Key_Dead_Acute, None, "", 187, 0, "ˇ"},
          {Qt::Key_E, None, "e", 'E', 0, "é"},
          acute,
          {Qt::Key_Dead_Acute, None, "", 187, 0, "´"},
          {Qt::Key_Space, None, " ", 32, 0, "´"}}},
        {"keys that type nothing leave the accent waiting",
         {caron,
          {Qt::Key_Shift, Shift, "", 16, ssShift, ""},
          {Qt::Key_Left, None, "", 37, 0, ""},
          {Qt::Key_D, Alt, "d", 'D', ssAlt, ""},
          {Qt::Key_R, Shift, "R", 'R', ssShift, "Ř"}}},
        {"the other accents", {{Qt::Key_Dead_Diaeresis, None, "", 220, 0, ""},
                               {Qt::Key_U, None, "u", 'U', 0, "ü"},
                               {Qt::Key_Dead_Circumflex, None, "", '3', 0, ""},
                               {Qt::Key_A, None, "a", 'A', 0, "â"},
                               {Qt::Key_Dead_Breve, None, "", '4', 0, ""},
                               {Qt::Key_A, None, "a", 'A', 0, "ă"},
                               {Qt::Key_Dead_Doubleacute, None, "", '0', 0, ""},
                               {Qt::Key_O, None, "o", 'O', 0, "ő"},
                               {Qt::Key_Dead_Cedilla, None, "", 187, 0, ""},
                               {Qt::Key_C, None, "c", 'C', 0, "ç"},
                               {Qt::Key_Dead_Ogonek, None, "", '6', 0, ""},
                               {Qt::Key_A, None, "a", 'A', 0, "ą"},
                               {Qt::Key_Dead_Abovedot, None, "", '8', 0, ""},
                               {Qt::Key_Z, None, "z", 'Z', 0, "ż"},
                               {Qt::Key_Dead_Grave, None, "", '7', 0, ""},
                               {Qt::Key_E, None, "e", 'E', 0, "`e"},
                               {Qt::Key_Dead_Circumflex, None, "", '3', 0, ""},
                               {Qt::Key_Space, None, " ", 32, 0, "^"},
                               {Qt::Key_Dead_Abovedot, None, "", '8', 0, ""},
                               {Qt::Key_Space, None, " ", 32, 0, "˙"}}},
    });
}

// Keys as X11 and Wayland report them with Caps Lock on (Lock in the xkb mask): the layout's
// capitals arrive without Shift, Shift gives small letters. Each is judged as typed
// without the lock.
TEST(KeyTranslator, CapsLockNeverChangesAJudgedCharacter) {
    constexpr quint32 Lock = xkbmask::Lock;
    constexpr quint32 LockRightAlt = xkbmask::Lock | xkbmask::LevelThree;
    constexpr quint32 NumLock = 0x10;
    const Press caron{Qt::Key_Dead_Caron, Shift, "", 187, ssShift, "", Lock};
    const Press ring{Qt::Key_Dead_Abovering, Shift, "", 191, ssShift, "", Lock};
    runSequences({
        {"letters follow Shift",
         {{Qt::Key_A, None, "A", 'A', 0, "a", Lock},
          {Qt::Key_A, Shift, "a", 'A', ssShift, "A", Lock},
          {Qt::Key_Z, Shift, "Z", 'Z', ssShift, "Z", Lock}}},
        {"Czech letters of the number row",
         {{0x11A, None, "Ě", 50, 0, "ě", Lock},
          {0x160, None, "Š", 51, 0, "š", Lock},
          {0x158, None, "Ř", 53, 0, "ř", Lock},
          {Qt::Key_Yacute, None, "Ý", 55, 0, "ý", Lock},
          {Qt::Key_Eacute, None, "É", 48, 0, "é", Lock},
          {Qt::Key_Uacute, None, "Ú", 219, 0, "ú", Lock},
          {0x16E, None, "Ů", 186, 0, "ů", Lock}}},
        {"digits and punctuation stay",
         {{Qt::Key_2, Shift, "2", 50, ssShift, "2", Lock},
          {Qt::Key_QuoteDbl, Shift, "\"", 186, ssShift, "\"", Lock},
          {Qt::Key_Period, None, ".", 190, 0, ".", Lock}}},
        {"dead keys compose the letter typed without the lock",
         {caron,
          {Qt::Key_C, None, "C", 'C', 0, "č", Lock},
          caron,
          {Qt::Key_C, Shift, "c", 'C', ssShift, "Č", Lock},
          {Qt::Key_Dead_Acute, None, "", 187, 0, "", Lock},
          {Qt::Key_E, None, "E", 'E', 0, "é", Lock},
          ring,
          {Qt::Key_U, Shift, "u", 'U', ssShift, "Ů", Lock}}},
        {"the right-Alt level stays as the layout gives it",
         {{0x110, None, "Đ", 0, 0, "Đ", LockRightAlt},
          {Qt::Key_At, Qt::GroupSwitchModifier, "@", 'V', 0, "@", Lock},
          {0x20AC, None, "€", 'E', 0, "€", LockRightAlt}}},
        {"commands and control characters",
         {{Qt::Key_K, Alt, "K", 'K', ssAlt, "", Lock},
          {Qt::Key_A, Ctrl, "A", 'A', ssCtrl, "\x01", Lock},
          {Qt::Key_Return, None, "\r", 13, 0, "\r", Lock}}},
        {"without the lock a capital stays a capital",
         {{Qt::Key_A, None, "A", 'A', 0, "A", NumLock}, {0x11A, None, "Ě", 50, 0, "Ě", 0}}},
    });
}

TEST(KeyTranslator, PendingDeadKeyAndReleases) {
    KeyTranslator t;
    EXPECT_TRUE(t.press(Qt::Key_Dead_Acute, Qt::NoModifier, {}).chars.empty());
    EXPECT_TRUE(t.deadKeyPending());
    // Releases neither type nor take the waiting accent.
    const KeyStroke up = t.release(Qt::Key_Dead_Acute, Qt::NoModifier, {});
    EXPECT_EQ(up.keyCode, 187);
    EXPECT_EQ(up.shift, 0u);
    EXPECT_TRUE(up.chars.empty());
    EXPECT_TRUE(t.deadKeyPending());
    t.reset();
    EXPECT_FALSE(t.deadKeyPending());
    EXPECT_EQ(t.press(Qt::Key_E, Qt::NoModifier, "e").chars, "e");

    const KeyStroke altUp = t.release(Qt::Key_K, Qt::AltModifier, "k");
    EXPECT_EQ(altUp.keyCode, 'K');
    EXPECT_EQ(altUp.shift, ssAlt);
    EXPECT_TRUE(altUp.chars.empty());
    const KeyStroke caronUp = t.release(Qt::Key_Dead_Caron, Qt::ShiftModifier, {});
    EXPECT_EQ(caronUp.keyCode, 187);
    EXPECT_TRUE(ShiftOnly(caronUp.shift));
}

TEST(KeyTranslator, ShiftStateIgnoresRightAltAndKeypad) {
    EXPECT_EQ(ShiftStateOf(Qt::GroupSwitchModifier | Qt::KeypadModifier | Qt::MetaModifier), 0u);
    EXPECT_TRUE(AltOnly(ShiftStateOf(Qt::AltModifier | Qt::GroupSwitchModifier)));
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier),
              ssShift | ssAlt | ssCtrl);
}

} // namespace
