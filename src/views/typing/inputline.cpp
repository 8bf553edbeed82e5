/*
 * Builds the typing screen's black, frameless input line and routes its input. Each key press goes
 * through a translator kept across presses and releases. It is reported as a key-down, and then
 * each character it yields is offered to onKeyPress, whose nonzero answer is appended. Editing by
 * the widget, input methods, drag and drop, the context menu, Tab and shortcuts are all shut off.
 * Mouse presses and focus loss reach the screen through their hooks.
 */
#include "views/typing/inputline.h"

#include "core/codepage.h"
#include "core/typingrun.h"
#include "views/widgets/look.h"

#include <QKeyEvent>

InputLine::InputLine(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    // The text starts 3 pixels in, so typed characters stand over the error marks.
    setTextMargins(1, 0, 0, 0);
    setMaxLength(ErrorMarksWidth);
    setFont(typingFont());
    setBackground(this, colors::Black);
    setTextColor(this, colors::White);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    // Input methods are disabled here and in inputMethodQuery, so composed text cannot reach the
    // line outside keyPressEvent.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void InputLine::appendChar(std::uint8_t c) {
    // Replacing the whole text puts the caret at the end, and deselect drops any selection left
    // over.
    QLineEdit::setText(text() + toQString(std::string(1, static_cast<char>(c))));
    deselect();
}

bool InputLine::event(QEvent* e) {
    // Tab and Shift+Tab move nowhere and type nothing; shortcuts never steal a key.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return true;
    }
    // Accepting ShortcutOverride makes Qt deliver the key here as a KeyPress instead of triggering
    // a shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void InputLine::keyPressEvent(QKeyEvent* e) {
    // The same member translator handles press and release, so it can keep state between them.
    const KeyStroke stroke =
        translator_.press(e->key(), e->modifiers(), e->text(), e->nativeModifiers());
    if (stroke.keyCode != 0) onKeyDown(stroke.keyCode, stroke.shift);
    for (const char c : stroke.chars) {
        // Every character of the stroke is offered in turn; an answer of 0 leaves the line
        // unchanged.
        const std::uint8_t inserted = onKeyPress(static_cast<std::uint8_t>(c));
        if (inserted != 0) appendChar(inserted);
    }
    e->accept();
}

void InputLine::keyReleaseEvent(QKeyEvent* e) {
    const KeyStroke stroke = translator_.release(e->key(), e->modifiers(), e->text());
    if (stroke.keyCode != 0) onKeyUp(stroke.keyCode);
    e->accept();
}

void InputLine::inputMethodEvent(QInputMethodEvent* e) {
    e->ignore();
}

QVariant InputLine::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void InputLine::mousePressEvent(QMouseEvent* e) {
    // The left button would start a drag that nothing accepts: the caret never moves.
    if (e->button() != Qt::LeftButton) onMouseRefused();
    e->accept();
}

void InputLine::mouseReleaseEvent(QMouseEvent* e) {
    setEnabled(true);
    e->accept();
}

void InputLine::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
void InputLine::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}
void InputLine::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
}

void InputLine::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The base handling runs first, then the screen is told of the lost focus.
    onFocusLost();
}
