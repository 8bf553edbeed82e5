#include "views/graphs/graphwindow.h"

#include "core/grading.h"
#include "views/widgets/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

GraphWindow::GraphWindow(Surface& surface, const QString& caption, int otherKey, Graph other)
    : View(surface, caption), otherKey_(otherKey), other_(other) {
    setBackground(this, colors::Silver);
    setFixedSize(630, 438);

    title_ = new QLabel(this);
    title_->setFont(pixelFont("MS Sans Serif", 19, true));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(title_, colors::Blue);

    axisTitle_ = new QLabel(this);
    axisTitle_->setFont(pixelFont("MS Sans Serif", 12, true));
    setTextColor(axisTitle_, colors::Maroon);

    keyHelp_ = new QLabel(this);
    keyHelp_->setFont(pixelFont("MS Sans Serif", 11, true));
    setTextColor(keyHelp_, colors::Blue);

    markAxisTitle_ = new QLabel(this);
    // Window tests find the labels by these names.
    title_->setObjectName("title");
    axisTitle_->setObjectName("axisTitle");
    keyHelp_->setObjectName("keyHelp");
    markAxisTitle_->setObjectName("markAxisTitle");
}

void GraphWindow::setTitle(const QString& text, int left, int width) {
    title_->setText(text);
    title_->setGeometry(left, 0, width, 25);
}

void GraphWindow::setAxisTitle(const QString& text, int left, int top, int width) {
    axisTitle_->setText(text);
    axisTitle_->move(left, top);
    axisTitle_->adjustSize();
    if (width > 0) {
        axisTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        axisTitle_->resize(width, axisTitle_->height());
    }
}

void GraphWindow::setKeyHelp(const QString& text, int top) {
    keyHelp_->setText(text);
    keyHelp_->move(3, top);
    keyHelp_->adjustSize();
}

void GraphWindow::setMarkAxisTitle(const QString& text, int left, int top, int width, int height) {
    // A picture of maroon capitals on silver, turned to read from bottom to top.
    QPixmap picture(width, height);
    picture.fill(colors::Silver);
    QPainter p(&picture);
    p.setFont(pixelFont("MS Sans Serif", 12, true));
    p.setPen(colors::Maroon);
    p.translate(0, height);
    p.rotate(-90);
    p.drawText(QRect(0, 0, height, width), Qt::AlignCenter, text);
    p.end();
    markAxisTitle_->setPixmap(picture);
    markAxisTitle_->setGeometry(left, top, width, height);
}

void GraphWindow::drawText(QPainter& p, int x, int y, const QString& text) {
    // (x, y) is the top left of the text.
    p.drawText(QRect(x, y, 200, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void GraphWindow::drawXGridLine(QPainter& p, int x) {
    p.drawLine(x, 10, x, 373);
}

void GraphWindow::setPenColor(QPainter& p, const QColor& color) {
    QPen pen = p.pen();
    pen.setColor(color);
    p.setPen(pen);
}

int GraphWindow::markerHeight(double mark) {
    return static_cast<int>(roundHalfEven(460 - mark * 90));
}

namespace {
// From (50, y) across to the corner (x, y), then down to (x, bottom).
void drawCorner(QPainter& p, QPoint corner, int bottom) {
    const QPoint line[] = {{50, corner.y()}, corner, {corner.x(), bottom}};
    p.drawPolyline(line, 3);
}
} // namespace

void GraphWindow::drawGraph(QPainter& p) {
    p.translate(0, GraphTop);
    p.setFont(pixelFont("MS Sans Serif", 11));
    p.setPen(QPen(colors::Black, 1, Qt::DotLine));
    drawXAxis(p);

    static const char* const MarkLabels[] = {"   5", "4.5",  "   4", "3.5", "   3",
                                             "2.5",  "   2", "1.5",  "   1"};
    for (int i = 0; i <= 8; ++i) {
        setPenColor(p, colors::Maroon);
        drawText(p, 30, 45 * i + 5, MarkLabels[i]);
        setPenColor(p, colors::Black);
        p.drawLine(50, 45 * i + 10, markGridRight_, 45 * i + 10);
    }

    // The wide pen of the curve stays for the guides and the marker.
    p.setPen(QPen(colors::White, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(ruleCurve_);
    setPenColor(p, colors::Yellow);
    for (const QPoint& corner : guideCorners_)
        drawCorner(p, corner, 372);
    setPenColor(p, colors::Red);
    drawCorner(p, markerCorner(), 374);
}

QPoint GraphWindow::placeOn(QSize surface) const {
    return centredOn(surface, size(), 10);
}

void GraphWindow::showEvent(QShowEvent* event) {
    View::showEvent(event);
    // Closed by other means than its keys, the window ends the loop.
    next_.reset();
}

void GraphWindow::paintEvent(QPaintEvent*) {
    // No stored picture: every paint draws the whole graph.
    QPainter p(this);
    drawGraph(p);
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
    // Only the window's own keys do anything; Esc and Enter do not close it.
    handleKey(event);
    event->accept();
}

void GraphWindow::handleKey(QKeyEvent* event) {
    const auto held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::AltModifier) return;
    if (event->key() == otherKey_)
        next_ = other_;
    else if (event->key() == Qt::Key_K)
        next_.reset();
    else
        return;
    close();
}
