/*
 * Tests of KeyTranslator, which turns a Qt key event into a key code, a shift state and the cp1250
 * characters that the typing screen receives, for the Czech layout. Each Sequence runs on a fresh
 * translator, so a pending dead key carries over only between presses of the same sequence. The
 * tables cover plain and shifted keys, right-Alt characters, control characters, Alt and Ctrl
 * combinations, and dead-key composition. They also cover Caps Lock as X11 and Wayland report it,
 * through the xkb mask passed as the native modifiers. The expected key codes are Windows
 * virtual-key codes, for example 37 to 40 for the arrows and 112 for F1.
 */
#include "core/codepage.h"
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One key press and what the typing screen must get from it. Expected characters are
// written in UTF-8 and compared as cp1250.
struct Press {
    // The Qt key value of the event; for Czech letters this is the letter's code point, as in
    // 0x11A.
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text that Qt attaches to the event, in UTF-8; it may be empty even for keys that produce
    // a character.
    const char* text;
    int keyCode;
    // The expected shift state, which KeyTranslator computes from the key as well as from the
    // modifiers.
    ShiftState shift;
    // The expected characters, converted with cp() before the comparison.
    const char* chars;
    quint32 native = 0; // the xkb modifier mask of the event
};

struct Sequence {
    // The label that SCOPED_TRACE prints when a press in this sequence fails.
    const char* name;
    std::vector<Press> presses;
};

// Short names keep each press of the tables on a single line.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// Converts the expected UTF-8 to cp1250 bytes, the form of KeyStroke::chars, so that expected and
// actual values are compared byte for byte.
std::string cp(const char* utf8) {
    return toCp1250(QString::fromUtf8(utf8));
}

void runSequences(const std::vector<Sequence>& sequences) {
    for (const Sequence& seq : sequences) {
        // A new translator for each sequence stops an accent left pending by one sequence from
        // composing with the next one.
        KeyTranslator translator;
        for (size_t i = 0; i < seq.presses.size(); ++i) {
            const Press& p = seq.presses[i];
            const KeyStroke s =
                translator.press(p.key, p.modifiers, QString::fromUtf8(p.text), p.native);
            // The trace names the sequence and the press counted from 1, so a failure points to
            // the table row.
            SCOPED_TRACE(testing::Message() << seq.name << ", press " << i + 1);
            EXPECT_EQ(s.keyCode, p.keyCode);
            EXPECT_EQ(s.shift, p.shift);
            EXPECT_EQ(s.chars, cp(p.chars));
        }
    }
}

// Czech letters on the number row report the key code of the digit they share a key with: the
// first of them gives 50, like Shift+2. With no lock in the mask, a capital that arrives without
// Shift is delivered as a capital.
TEST(KeyTranslator, KeysOfTheCzechKeyboard) {
    // Right Alt (GroupSwitchModifier) does not count in the shift state, and AltGr alone gives key
    // code 18 with no character. Keypad Enter gives \r like Return, and Backspace and Escape
    // deliver \b and ESC although their text is empty. Delete's \x7f is dropped. Alt combinations
    // give nothing, Ctrl+A to Ctrl+Z give 1 to 26 (0x1a for Z), Ctrl with a Czech letter gives
    // nothing, and Ctrl+Return gives \n. Characters outside cp1250 are dropped: a lone one gives
    // key code 0 and nothing, and "aж" delivers only "a".
    runSequences({
        {"letters",
         {{Qt::Key_A, None, "a", 'A', {}, "a"},
          {Qt::Key_Z, Shift, "Z", 'Z', Modifier::Shift, "Z"}}},
        {"number row letters",
         {{0x11A, None, "ě", 50, {}, "ě"},
          {0x160, None, "š", 51, {}, "š"},
          {0x10C, None, "č", 52, {}, "č"},
          {0x158, None, "ř", 53, {}, "ř"},
          {0x17D, None, "ž", 54, {}, "ž"},
          {Qt::Key_Yacute, None, "ý", 55, {}, "ý"},
          {Qt::Key_Aacute, None, "á", 56, {}, "á"},
          {Qt::Key_Iacute, None, "í", 57, {}, "í"},
          {Qt::Key_Eacute, None, "é", 48, {}, "é"},
          {Qt::Key_Uacute, None, "ú", 219, {}, "ú"},
          {0x16E, None, "ů", 186, {}, "ů"}}},
        {"capitals without Shift stay where the platform tells no lock",
         {{0x158, None, "Ř", 53, {}, "Ř"}, {0x16E, None, "Ů", 186, {}, "Ů"}}},
        {"shifted digits",
         {{Qt::Key_2, Shift, "2", 50, Modifier::Shift, "2"},
          {Qt::Key_0, Shift, "0", 48, Modifier::Shift, "0"}}},
        {"punctuation",
         {{Qt::Key_Semicolon, None, ";", 192, {}, ";"},
          {Qt::Key_Plus, None, "+", 49, {}, "+"},
          {Qt::Key_Equal, None, "=", 187, {}, "="},
          {Qt::Key_Percent, Shift, "%", 187, Modifier::Shift, "%"},
          {Qt::Key_Comma, None, ",", 188, {}, ","},
          {Qt::Key_Question, Shift, "?", 188, Modifier::Shift, "?"},
          {Qt::Key_Period, None, ".", 190, {}, "."},
          {Qt::Key_Minus, None, "-", 189, {}, "-"},
          {Qt::Key_ParenRight, None, ")", 221, {}, ")"},
          {Qt::Key_Slash, Shift, "/", 219, Modifier::Shift, "/"},
          {Qt::Key_QuoteDbl, Shift, "\"", 186, Modifier::Shift, "\""},
          {Qt::Key_section, None, "§", 222, {}, "§"}}},
        {"right Alt characters arrive as characters",
         {{Qt::Key_AltGr, Qt::GroupSwitchModifier, "", 18, {}, ""},
          {Qt::Key_At, Qt::GroupSwitchModifier, "@", 'V', {}, "@"},
          {Qt::Key_BracketLeft, None, "[", 'F', {}, "["},
          {0x20AC, None, "€", 'E', {}, "€"}}},
        {"keys that type control characters",
         {{Qt::Key_Return, None, "\r", 13, {}, "\r"},
          {Qt::Key_Enter, Keypad, "\r", 13, {}, "\r"},
          {Qt::Key_Backspace, None, "", 8, {}, "\b"},
          {Qt::Key_Tab, None, "\t", 9, {}, "\t"},
          {Qt::Key_Escape, None, "", 27, {}, "\x1b"},
          {Qt::Key_Space, None, " ", 32, {}, " "}}},
        {"keys that type nothing",
         {{Qt::Key_Delete, None, "\x7f", 46, {}, ""},
          {Qt::Key_Insert, Shift, "", 45, Modifier::Shift, ""},
          {Qt::Key_Left, None, "", 37, {}, ""},
          {Qt::Key_Up, None, "", 38, {}, ""},
          {Qt::Key_Right, None, "", 39, {}, ""},
          {Qt::Key_Down, Alt, "", 40, Modifier::Alt, ""},
          {Qt::Key_Home, None, "", 36, {}, ""},
          {Qt::Key_End, None, "", 35, {}, ""},
          {Qt::Key_PageUp, None, "", 33, {}, ""},
          {Qt::Key_PageDown, None, "", 34, {}, ""},
          {Qt::Key_Shift, Shift, "", 16, Modifier::Shift, ""},
          {Qt::Key_Control, Ctrl, "", 17, Modifier::Ctrl, ""},
          {Qt::Key_Alt, Alt, "", 18, Modifier::Alt, ""},
          {Qt::Key_CapsLock, None, "", 20, {}, ""},
          {Qt::Key_NumLock, None, "", 144, {}, ""},
          {Qt::Key_ScrollLock, None, "", 145, {}, ""},
          {Qt::Key_Menu, None, "", 93, {}, ""},
          {Qt::Key_F1, None, "", 112, {}, ""},
          {Qt::Key_F12, None, "", 123, {}, ""}}},
        {"keypad digits",
         {{Qt::Key_5, Keypad, "5", 101, {}, "5"}, {Qt::Key_Plus, Keypad, "+", 107, {}, "+"}}},
        {"Alt combinations give no character",
         {{Qt::Key_D, Alt, "d", 'D', Modifier::Alt, ""},
          {Qt::Key_K, Alt | Shift, "K", 'K', Modifier::Alt | Modifier::Shift, ""},
          {0x11A, Alt, "ě", 50, Modifier::Alt, ""}}},
        {"Ctrl+letter gives the control character",
         {{Qt::Key_A, Ctrl, "a", 'A', Modifier::Ctrl, "\x01"},
          {Qt::Key_Z, Ctrl | Shift, "Z", 'Z', Modifier::Ctrl | Modifier::Shift, "\x1a"},
          {0x11A, Ctrl, "ě", 50, Modifier::Ctrl, ""},
          {Qt::Key_Return, Ctrl, "\n", 13, Modifier::Ctrl, "\n"}}},
        {"characters outside cp1250 are not delivered",
         {{0x416, None, "ж", 0, {}, ""}, {Qt::Key_A, None, "aж", 'A', {}, "a"}}},
    });
}

TEST(KeyTranslator, DeadKeysComposeAsTheCzechLayout) {
    // The caron and the acute share key code 187 and differ only in Shift; the ring sits on 191.
    const Press caron{Qt::Key_Dead_Caron, Shift, "", 187, Modifier::Shift, ""};
    const Press acute{Qt::Key_Dead_Acute, None, "", 187, {}, ""};
    const Press ring{Qt::Key_Dead_Abovering, Shift, "", 191, Modifier::Shift, ""};
    // A dead key followed by a letter gives the composed letter in the letter's case, and followed
    // by space it gives the accent alone. When no cp1250 character combines the two, the accent
    // comes first and the key's own output follows, as caron then a gives "ˇa". A second dead key
    // releases the first accent and waits itself. Keys that type nothing, such as Shift, arrows or
    // Alt combinations, leave the accent pending. The dead caron reports Shift even when Qt
    // reports no Shift modifier.
    runSequences({
        {"caron + letters",
         {caron,
          {Qt::Key_C, None, "c", 'C', {}, "č"},
          caron,
          {Qt::Key_C, Shift, "C", 'C', Modifier::Shift, "Č"},
          caron,
          {Qt::Key_T, None, "t", 'T', {}, "ť"},
          caron,
          {Qt::Key_D, None, "d", 'D', {}, "ď"},
          caron,
          {Qt::Key_N, None, "n", 'N', {}, "ň"},
          caron,
          {Qt::Key_T, Shift, "T", 'T', Modifier::Shift, "Ť"},
          caron,
          {Qt::Key_E, None, "e", 'E', {}, "ě"}}},
        {"acute + letters",
         {acute,
          {Qt::Key_O, None, "o", 'O', {}, "ó"},
          acute,
          {Qt::Key_O, Shift, "O", 'O', Modifier::Shift, "Ó"},
          acute,
          {Qt::Key_E, Shift, "E", 'E', Modifier::Shift, "É"}}},
        {"ring + u",
         {ring,
          {Qt::Key_U, None, "u", 'U', {}, "ů"},
          ring,
          {Qt::Key_U, Shift, "U", 'U', Modifier::Shift, "Ů"}}},
        {"the dead caron's key-down does not depend on the Shift Qt reports",
         {{Qt::Key_Dead_Caron, None, "", 187, Modifier::Shift, ""},
          {Qt::Key_S, None, "s", 'S', {}, "š"}}},
        {"dead key + space types the accent",
         {caron,
          {Qt::Key_Space, None, " ", 32, {}, "ˇ"},
          acute,
          {Qt::Key_Space, None, " ", 32, {}, "´"},
          ring,
          {Qt::Key_Space, None, " ", 32, {}, "°"},
          {Qt::Key_Dead_Diaeresis, None, "", 220, {}, ""},
          {Qt::Key_Space, None, " ", 32, {}, "¨"}}},
        {"a letter the accent does not combine with follows the accent",
         {caron,
          {Qt::Key_X, None, "x", 'X', {}, "ˇx"},
          caron,
          {Qt::Key_A, None, "a", 'A', {}, "ˇa"}, // ǎ exists, but not in cp1250
          ring,
          {Qt::Key_O, None, "o", 'O', {}, "°o"},
          acute,
          {Qt::Key_1, Shift, "1", '1', Modifier::Shift, "´1"},
          acute,
          {Qt::Key_Return, None, "\r", 13, {}, "´\r"}}},
        {"dead + dead: the first accent, the second waits",
         {caron,
          {Qt::Key_Dead_Acute, None, "", 187, {}, "ˇ"},
          {Qt::Key_E, None, "e", 'E', {}, "é"},
          acute,
          {Qt::Key_Dead_Acute, None, "", 187, {}, "´"},
          {Qt::Key_Space, None, " ", 32, {}, "´"}}},
        {"keys that type nothing leave the accent waiting",
         {caron,
          {Qt::Key_Shift, Shift, "", 16, Modifier::Shift, ""},
          {Qt::Key_Left, None, "", 37, {}, ""},
          {Qt::Key_D, Alt, "d", 'D', Modifier::Alt, ""},
          {Qt::Key_R, Shift, "R", 'R', Modifier::Shift, "Ř"}}},
        {"the other accents", {{Qt::Key_Dead_Diaeresis, None, "", 220, {}, ""},
                               {Qt::Key_U, None, "u", 'U', {}, "ü"},
                               {Qt::Key_Dead_Circumflex, None, "", '3', {}, ""},
                               {Qt::Key_A, None, "a", 'A', {}, "â"},
                               {Qt::Key_Dead_Breve, None, "", '4', {}, ""},
                               {Qt::Key_A, None, "a", 'A', {}, "ă"},
                               {Qt::Key_Dead_Doubleacute, None, "", '0', {}, ""},
                               {Qt::Key_O, None, "o", 'O', {}, "ő"},
                               {Qt::Key_Dead_Cedilla, None, "", 187, {}, ""},
                               {Qt::Key_C, None, "c", 'C', {}, "ç"},
                               {Qt::Key_Dead_Ogonek, None, "", '6', {}, ""},
                               {Qt::Key_A, None, "a", 'A', {}, "ą"},
                               {Qt::Key_Dead_Abovedot, None, "", '8', {}, ""},
                               {Qt::Key_Z, None, "z", 'Z', {}, "ż"},
                               {Qt::Key_Dead_Grave, None, "", '7', {}, ""},
                               {Qt::Key_E, None, "e", 'E', {}, "`e"},
                               {Qt::Key_Dead_Circumflex, None, "", '3', {}, ""},
                               {Qt::Key_Space, None, " ", 32, {}, "^"},
                               {Qt::Key_Dead_Abovedot, None, "", '8', {}, ""},
                               {Qt::Key_Space, None, " ", 32, {}, "˙"}}},
    });
}

// Keys as X11 and Wayland report them with Caps Lock on (Lock in the xkb mask): the layout's
// capitals arrive without Shift, Shift gives small letters. Each is judged as typed
// without the lock.
TEST(KeyTranslator, CapsLockNeverChangesAJudgedCharacter) {
    // The Lock bit of the xkb mask, which marks Caps Lock as on.
    constexpr quint32 Lock = xkbmask::Lock;
    // Lock together with the level-three bit that right Alt sets.
    constexpr quint32 LockRightAlt = xkbmask::Lock | xkbmask::LevelThree;
    // A mask without the Lock bit, used to show that other bits do not trigger the Caps Lock
    // handling.
    constexpr quint32 NumLock = 0x10;
    const Press caron{Qt::Key_Dead_Caron, Shift, "", 187, Modifier::Shift, "", Lock};
    const Press ring{Qt::Key_Dead_Abovering, Shift, "", 191, Modifier::Shift, "", Lock};
    // With Lock in the mask, the case of letters is turned back: text "A" without Shift gives "a",
    // and "a" with Shift gives "A". Czech letters are handled the same way, and dead keys compose
    // with the letter as typed without the lock. Digits, punctuation and right-Alt-level
    // characters such as Đ stay as the layout gives them. Alt combinations still give nothing and
    // Ctrl+A still gives 1. Without the Lock bit, a capital stays a capital.
    runSequences({
        {"letters follow Shift",
         {{Qt::Key_A, None, "A", 'A', {}, "a", Lock},
          {Qt::Key_A, Shift, "a", 'A', Modifier::Shift, "A", Lock},
          {Qt::Key_Z, Shift, "Z", 'Z', Modifier::Shift, "Z", Lock}}},
        {"Czech letters of the number row",
         {{0x11A, None, "Ě", 50, {}, "ě", Lock},
          {0x160, None, "Š", 51, {}, "š", Lock},
          {0x158, None, "Ř", 53, {}, "ř", Lock},
          {Qt::Key_Yacute, None, "Ý", 55, {}, "ý", Lock},
          {Qt::Key_Eacute, None, "É", 48, {}, "é", Lock},
          {Qt::Key_Uacute, None, "Ú", 219, {}, "ú", Lock},
          {0x16E, None, "Ů", 186, {}, "ů", Lock}}},
        {"digits and punctuation stay",
         {{Qt::Key_2, Shift, "2", 50, Modifier::Shift, "2", Lock},
          {Qt::Key_QuoteDbl, Shift, "\"", 186, Modifier::Shift, "\"", Lock},
          {Qt::Key_Period, None, ".", 190, {}, ".", Lock}}},
        {"dead keys compose the letter typed without the lock",
         {caron,
          {Qt::Key_C, None, "C", 'C', {}, "č", Lock},
          caron,
          {Qt::Key_C, Shift, "c", 'C', Modifier::Shift, "Č", Lock},
          {Qt::Key_Dead_Acute, None, "", 187, {}, "", Lock},
          {Qt::Key_E, None, "E", 'E', {}, "é", Lock},
          ring,
          {Qt::Key_U, Shift, "u", 'U', Modifier::Shift, "Ů", Lock}}},
        {"the right-Alt level stays as the layout gives it",
         {{0x110, None, "Đ", 0, {}, "Đ", LockRightAlt},
          {Qt::Key_At, Qt::GroupSwitchModifier, "@", 'V', {}, "@", Lock},
          {0x20AC, None, "€", 'E', {}, "€", LockRightAlt}}},
        {"commands and control characters",
         {{Qt::Key_K, Alt, "K", 'K', Modifier::Alt, "", Lock},
          {Qt::Key_A, Ctrl, "A", 'A', Modifier::Ctrl, "\x01", Lock},
          {Qt::Key_Return, None, "\r", 13, {}, "\r", Lock}}},
        {"without the lock a capital stays a capital",
         {{Qt::Key_A, None, "A", 'A', {}, "A", NumLock}, {0x11A, None, "Ě", 50, {}, "Ě", 0}}},
    });
}

TEST(KeyTranslator, PendingDeadKeyAndReleases) {
    KeyTranslator t;
    // A dead key press delivers nothing and leaves its accent pending.
    EXPECT_TRUE(t.press(Qt::Key_Dead_Acute, Qt::NoModifier, {}).chars.empty());
    EXPECT_TRUE(t.deadKeyPending());
    // Releases neither type nor take the waiting accent.
    const KeyStroke up = t.release(Qt::Key_Dead_Acute, Qt::NoModifier, {});
    EXPECT_EQ(up.keyCode, 187);
    EXPECT_EQ(up.shift, 0u);
    EXPECT_TRUE(up.chars.empty());
    EXPECT_TRUE(t.deadKeyPending());
    // reset drops the waiting accent, so the next e comes out plain rather than composed.
    t.reset();
    EXPECT_FALSE(t.deadKeyPending());
    EXPECT_EQ(t.press(Qt::Key_E, Qt::NoModifier, "e").chars, "e");

    // A release reports the shift state from its modifiers in the same way a press does: Alt for
    // Alt+K, and Shift for the shifted caron key.
    const KeyStroke altUp = t.release(Qt::Key_K, Qt::AltModifier, "k");
    EXPECT_EQ(altUp.keyCode, 'K');
    EXPECT_EQ(altUp.shift, Modifier::Alt);
    EXPECT_TRUE(altUp.chars.empty());
    const KeyStroke caronUp = t.release(Qt::Key_Dead_Caron, Qt::ShiftModifier, {});
    EXPECT_EQ(caronUp.keyCode, 187);
    EXPECT_EQ(caronUp.shift, Modifier::Shift);
}

TEST(KeyTranslator, ShiftStateIgnoresRightAltAndKeypad) {
    // Only Shift, Alt and Ctrl enter the shift state; group switch, keypad and Meta map to zero.
    EXPECT_EQ(shiftStateOf(Qt::GroupSwitchModifier | Qt::KeypadModifier | Qt::MetaModifier), 0u);
    EXPECT_TRUE((shiftStateOf(Qt::AltModifier | Qt::GroupSwitchModifier) == Modifier::Alt));
    EXPECT_EQ(shiftStateOf(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier),
              Modifier::Shift | Modifier::Alt | Modifier::Ctrl);
}

} // namespace
