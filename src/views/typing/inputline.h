// The input line of the typing screen. It does no editing of its own: every key goes to
// the screen through the hooks, and the screen alone decides what is inserted.
#pragma once

#include "platform/keyboard.h"

#include <QLineEdit>
#include <cstdint>
#include <functional>

class InputLine : public QLineEdit {
  public:
    explicit InputLine(QWidget* parent);
    void appendChar(std::uint8_t c);
    int position() const { return static_cast<int>(text().size()); }

    // A key-down; then each character of the key, which returns what goes into the line
    // (0 for nothing).
    std::function<void(int key, ShiftState shift)> onKeyDown;
    std::function<std::uint8_t(std::uint8_t ch)> onKeyPress;
    std::function<void(int key)> onKeyUp;
    // A mouse button other than the left one.
    std::function<void()> onMouseRefused;
    std::function<void()> onFocusLost;

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    KeyTranslator translator_;
};
