/*
 * Paints the keyboard picture into an image: a title, the five rows of Rows with each key filled
 * in its finger's colour, a two-row Enter key at the right end, and a legend of the finger colours
 * below. Keys are placed only by running sums of their widths in units, so each row's widths
 * decide where its keys land. drawKeyboardPicture sets up the painter, then calls drawKeyboard
 * before drawLegend. Both share the layout constants Unit, Left, Top and RowPitch.
 */
#include "tool/picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <vector>

namespace {
// The same finger of either hand has the same colour; the rest of the keys are grey.
enum class Finger { Little, Ring, Middle, Index, Thumb, None };

// One legend entry: a finger, the fill used for its keys, and the UTF-8 label printed beside its
// swatch.
struct FingerLook {
    Finger finger;
    QColor colour;
    const char* name;
};
// One entry per finger except None, in legend order; drawLegend lays them out in this order, three
// to a line.
const std::array<FingerLook, 5> Fingers = {{
    {Finger::Little, QColor(244, 170, 170), "malíček"},
    {Finger::Ring, QColor(246, 222, 130), "prsteníček"},
    {Finger::Middle, QColor(168, 222, 150), "prostředníček"},
    {Finger::Index, QColor(150, 196, 240), "ukazováček"},
    {Finger::Thumb, QColor(206, 176, 232), "palec"},
}};

// Linear search of Fingers. Finger::None has no entry, so the bottom-row modifiers fall through to
// the grey.
QColor colourOf(Finger f) {
    for (const FingerLook& look : Fingers)
        if (look.finger == f) return look.colour;
    return QColor(200, 200, 200);
}

// One key of Rows. Only wider keys give a width, the rest default to 1 unit. The space bar has an
// empty lower and so gets no label.
struct Key {
    const char* upper; // the character with Shift, or empty
    const char* lower; // the character without Shift, or the key's name
    Finger finger;
    double width = 1; // in key units
};

using F = Finger;
// Rows of the Czech QWERTZ layout (the ISO keyboard), left to right.
const std::vector<std::vector<Key>> Rows = {
    {{"°", ";", F::Little},
     {"1", "+", F::Little},
     {"2", "ě", F::Ring},
     {"3", "š", F::Middle},
     {"4", "č", F::Index},
     {"5", "ř", F::Index},
     {"6", "ž", F::Index},
     {"7", "ý", F::Index},
     {"8", "á", F::Middle},
     {"9", "í", F::Ring},
     {"0", "é", F::Little},
     {"%", "=", F::Little},
     {"ˇ", "´", F::Little},
     {"", "Backspace", F::Little, 2}},
    {{"", "Tab", F::Little, 1.5},
     {"", "Q", F::Little},
     {"", "W", F::Ring},
     {"", "E", F::Middle},
     {"", "R", F::Index},
     {"", "T", F::Index},
     {"", "Z", F::Index},
     {"", "U", F::Index},
     {"", "I", F::Middle},
     {"", "O", F::Ring},
     {"", "P", F::Little},
     {"/", "ú", F::Little},
     {"(", ")", F::Little}},
    {{"", "Caps Lock", F::Little, 1.75},
     {"", "A", F::Little},
     {"", "S", F::Ring},
     {"", "D", F::Middle},
     {"", "F", F::Index},
     {"", "G", F::Index},
     {"", "H", F::Index},
     {"", "J", F::Index},
     {"", "K", F::Middle},
     {"", "L", F::Ring},
     {"\"", "ů", F::Little},
     {"!", "§", F::Little},
     {"'", "¨", F::Little}},
    {{"", "Shift", F::Little, 1.25},
     {"|", "\\", F::Little},
     {"", "Y", F::Little},
     {"", "X", F::Ring},
     {"", "C", F::Middle},
     {"", "V", F::Index},
     {"", "B", F::Index},
     {"", "N", F::Index},
     {"", "M", F::Index},
     {"?", ",", F::Middle},
     {":", ".", F::Ring},
     {"_", "-", F::Little},
     {"", "Shift", F::Little, 2.75}},
    {{"", "Ctrl", F::None, 1.25},
     {"", "Win", F::None, 1.25},
     {"", "Alt", F::None, 1.25},
     {"", "", F::Thumb, 6.25},
     {"", "AltGr", F::None, 1.25},
     {"", "Win", F::None, 1.25},
     {"", "Menu", F::None, 1.25},
     {"", "Ctrl", F::None, 1.25}},
};

// Every full row adds up to 15 units, so a row spans 510 pixels. For example, row 0 is thirteen
// keys of 1 plus Backspace of 2, and the bottom row is seven keys of 1.25 plus 6.25.
constexpr double Unit = 34; // width of one key unit in pixels
constexpr double Left = 15; // 15 units of 34 pixels centred in 540
// Leaves room above the keys for the title, which drawKeyboardPicture draws from y 12 to 40.
constexpr double Top = 50;
// A row's height including the gap; a key itself is RowPitch - Gap = 39 pixels tall.
constexpr double RowPitch = 42;
constexpr double Gap = 3;            // between neighbouring keys
// The two letter rows leave exactly these widths free: the Tab row sums to 1.5 + 12 = 13.5 units
// and the Caps Lock row to 1.75 + 12 = 13.75, so Enter fills each to 15.
constexpr double EnterWidth1 = 1.5;  // the ISO Enter: 1.5 units in the upper row,
constexpr double EnterWidth2 = 1.25; // 1.25 units in the lower one
// The outline of every key and of every legend swatch.
const QColor Border(70, 70, 70);
const QColor Ink(20, 20, 20);

// Sized in pixels, so text keeps its size relative to the fixed image whatever the screen's
// resolution.
QFont font(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Shared by ordinary keys and the united Enter path, so both get the same outline and finger fill.
void drawShape(QPainter& p, const QPainterPath& shape, Finger finger) {
    p.setPen(QPen(Border, 1));
    p.setBrush(colourOf(finger));
    p.drawPath(shape);
}

// Picks one of three layouts from the text. Lower longer than one UTF-16 unit is a named key,
// small at bottom left. With a Shift character, it goes top left and the lower one bold at bottom
// left. Otherwise one bold character is centred. "ě" is a single unit and counts as a character,
// not a name.
void drawLabels(QPainter& p, const QRectF& r, const Key& key) {
    p.setPen(Ink);
    const QString lower = QString::fromUtf8(key.lower);
    if (lower.size() > 1) { // a named key: its name, small
        p.setFont(font(10));
        p.drawText(r.adjusted(4, 0, -2, -3), Qt::AlignLeft | Qt::AlignBottom, lower);
        return;
    }
    if (*key.upper) {
        p.setFont(font(11));
        p.drawText(r.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromUtf8(key.upper));
        p.setFont(font(14, true));
        p.drawText(r.adjusted(5, 0, 0, -3), Qt::AlignLeft | Qt::AlignBottom, lower);
    } else {
        p.setFont(font(15, true));
        p.drawText(r, Qt::AlignCenter, lower);
    }
}

// x is the key's left edge in pixels. The rectangle loses half a Gap on every side, so neighbours
// end up Gap apart. Example: Tab at x 15 in row 1 gives left 16.5, top 50 + 42 + 1.5 = 93.5, width
// 1.5 × 34 - 3 = 48, height 39.
QRectF keyRect(double x, int row, double width) {
    return QRectF(x + Gap / 2, Top + row * RowPitch + Gap / 2, width * Unit - Gap, RowPitch - Gap);
}

// Every key, including both halves of Enter, gets corners of radius 4.
QPainterPath rounded(const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r, 4, 4);
    return path;
}

// x restarts at Left for each row. The gaps are taken out of each key's own rectangle, not out of
// the advance.
void drawKeyboard(QPainter& p) {
    for (int row = 0; row < static_cast<int>(Rows.size()); ++row) {
        double x = Left;
        for (const Key& key : Rows[row]) {
            const QRectF r = keyRect(x, row, key.width);
            drawShape(p, rounded(r), key.finger);
            drawLabels(p, r, key);
            // The home keys F and J can be felt: a small bar marks them.
            if (QString::fromUtf8(key.lower) == u"F" || QString::fromUtf8(key.lower) == u"J")
                p.fillRect(QRectF(r.center().x() - 5, r.bottom() - 7, 10, 2), Ink);
            // Advancing by the full width keeps keys on the unit grid: a 1.5-unit key moves x by
            // 51 pixels.
            x += key.width * Unit;
        }
    }
    // The Enter key spans the two letter rows at the right end.
    const double right = Left + 15 * Unit;
    // Right-aligned to the 15-unit edge at 525 pixels, so the upper part starts at 525 - 51 = 474
    // in row 1.
    const QRectF upper = keyRect(right - EnterWidth1 * Unit, 1, EnterWidth1);
    // The lower part starts at 525 - 42.5 = 482.5 in row 2, leaving the upper part overhanging to
    // the left.
    const QRectF lower = keyRect(right - EnterWidth2 * Unit, 2, EnterWidth2);
    // The lower rectangle is stretched up by the gap plus 4 pixels so it overlaps the upper one
    // past its rounded corners. united joins the two into one outline, and simplified merges the
    // overlapping subpaths, so no seam is drawn.
    const QPainterPath enter =
        rounded(upper).united(rounded(lower.adjusted(0, -Gap - 4, 0, 0))).simplified();
    // Enter is typed by the little finger, so it takes that colour like the keys beside it.
    drawShape(p, enter, Finger::Little);
    p.setPen(Ink);
    p.setFont(font(10));
    // The label sits in the upper, wider part, where the text fits.
    p.drawText(upper.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Enter"));
}

// top = 50 + 5 × 42 + 22 = 282, below the last key row, which ends at 260. Entries use 170-pixel
// columns (i % 3) and 28-pixel lines (i / 3). Five entries give three on the first line and two on
// the second.
void drawLegend(QPainter& p) {
    const double top = Top + 5 * RowPitch + 22;
    p.setPen(Ink);
    p.setFont(font(13, true));
    p.drawText(QPointF(Left + 2, top),
               QStringLiteral("Barva klávesy ukazuje prst, který ji píše:"));
    p.setFont(font(13));
    for (std::size_t i = 0; i < Fingers.size(); ++i) {
        const double x = Left + 2 + static_cast<double>(i % 3) * 170;
        const double y = top + 14 + static_cast<double>(i / 3) * 28;
        p.setPen(QPen(Border, 1));
        p.setBrush(Fingers[i].colour);
        p.drawRoundedRect(QRectF(x, y, 26, 20), 4, 4);
        p.setPen(Ink);
        p.drawText(QPointF(x + 34, y + 15), QString::fromUtf8(Fingers[i].name));
    }
    p.setFont(font(12));
    // Fills the empty third column (2 × 170 = 340) of the second legend line, on the same baseline
    // as the swatch labels there.
    p.drawText(QPointF(Left + 2 + 340, top + 14 + 28 + 15),
               QStringLiteral("F a J: výstupek pro ukazováčky"));
}
} // namespace

// The background is filled first because a new QImage's pixels are uninitialised. p.end() finishes
// painting before the image is returned. The title rectangle spans the full width so AlignCenter
// centres it on the picture.
QImage drawKeyboardPicture() {
    QImage image(KeyboardPictureWidth, KeyboardPictureHeight, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 228));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Ink);
    p.setFont(font(17, true));
    p.drawText(QRectF(0, 12, KeyboardPictureWidth, 28), Qt::AlignCenter,
               QStringLiteral("Česká klávesnice QWERTZ a prstoklad"));
    drawKeyboard(p);
    drawLegend(p);
    p.end();
    return image;
}
