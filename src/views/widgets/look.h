// The look of the windows: the named colours and fonts of the 640 x 480 layout, and two
// small widgets that behave like the classic label and panel the layout is made of.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <initializer_list>
#include <utility>

namespace colors {
inline const QColor Black(0, 0, 0);
inline const QColor Maroon(128, 0, 0);
inline const QColor Olive(128, 128, 0);
inline const QColor Navy(0, 0, 128);
inline const QColor Purple(128, 0, 128);
inline const QColor Silver(192, 192, 192);
inline const QColor Red(255, 0, 0);
inline const QColor Lime(0, 255, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Aqua(0, 255, 255);
inline const QColor White(255, 255, 255);
} // namespace colors

// Family names as the layout gives them; the program maps them to installed fonts.
void installFontSubstitutes();
// A font whose size is given in pixels, as the layout does.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false);
// "Courier New" 15 px bold: 9 pixels per character on the typing screen.
QFont typingFont();

void setTextColor(QWidget* w, const QColor& c);
void setBackground(QWidget* w, const QColor& c);
QColor textColor(const QWidget* w);
QColor backgroundColor(const QWidget* w);

// Gives a view's widgets the object names by which window tests find them.
void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> names);

// A label that sizes itself to its caption, like an auto-sized classic label.
class AutoLabel : public QLabel {
  public:
    AutoLabel(QWidget* parent, int left, int top, const QString& text = {});
    void setCaption(const QString& text);
};

enum class Bevel { None, Raised, Lowered };

// A coloured panel with an optional centred caption and bevel.
class Panel : public QLabel {
  public:
    Panel(QWidget* parent, int left, int top, int width, int height,
          const QColor& color = colors::Silver, Bevel bevel = Bevel::Raised);
};
