/*
 * Builds the shared look of the windows. It maps the layout's font family names to installed
 * fonts, makes pixel-sized fonts, and sets text and background colours through each widget's
 * palette. It also provides the self-sizing label and the bevelled panel that the views place at
 * fixed coordinates.
 */
#include "views/widgets/look.h"

#include <QPalette>

void installFontSubstitutes() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("fixedsys", "Liberation Mono");
}

// Pixel sizes keep the text the same number of pixels high whatever the screen's DPI, so it fits
// the fixed layout coordinates.
QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont typingFont() {
    QFont f = pixelFont("Courier New", 15, true);
    // The typewriter hint and fixed pitch keep a fallback family monospaced if the named one is
    // missing.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// All three text roles are set because labels draw with WindowText, buttons with ButtonText and
// input fields with Text.
void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // Without auto-fill, a child widget leaves its Window colour unpainted and its parent shows
    // through.
    w->setAutoFillBackground(true);
}

QColor textColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
QColor backgroundColor(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

AutoLabel::AutoLabel(QWidget* parent, int left, int top, const QString& text) : QLabel(parent) {
    // Plain text keeps a caption containing "<" from being read as rich text.
    setTextFormat(Qt::PlainText);
    move(left, top);
    setCaption(text);
}

void AutoLabel::setCaption(const QString& text) {
    // Calling adjustSize after every change resizes the label to the new caption while its
    // top-left corner stays put.
    setText(text);
    adjustSize();
}

Panel::Panel(QWidget* parent, int left, int top, int width, int height, const QColor& color,
             Bevel bevel)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setGeometry(left, top, width, height);
    setAlignment(Qt::AlignCenter);
    setBackground(this, color);
    switch (bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Lowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
}

void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> names) {
    for (const auto& [object, name] : names)
        object->setObjectName(name);
}
