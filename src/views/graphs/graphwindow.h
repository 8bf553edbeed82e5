// What the two graph views share: a silver view of 630 x 438, centred a little below the
// middle of the surface; its title, axis titles and key help; the keys
// that switch to the other graph or end the graph loop; and the drawing routine with the
// mark axis, the rule curve, the guides and the student's marker.
#pragma once

#include "core/edition.h"
#include "views/surface/view.h"

#include <QPolygon>
#include <QString>
#include <optional>

class QLabel;
class QPainter;

enum class Graph { Accuracy, Speed };

// What a graph marks in red: a result with its marks. The speed graph is scaled to the
// thresholds of the test.
struct GraphMarker {
    double errorPercent = 0;
    double accuracyMark = 1;
    double netSpeed = 300;
    double speedMark = 1;
    int test = FirstTest;
};

class GraphWindow : public View {
  public:
    // Alt + otherKey shows the graph `other` next; Alt K ends the graph loop.
    GraphWindow(Surface& surface, const QString& caption, int otherKey, Graph other);

    void setMarker(const GraphMarker& marker) { marker_ = marker; }
    const GraphMarker& marker() const { return marker_; }
    // The graph to show after this window closed; none when the loop ends.
    std::optional<Graph> nextGraph() const { return next_; }

  protected:
    void setTitle(const QString& text, int left, int width);
    // width 0: the label takes the width of its text; otherwise the text is centred.
    void setAxisTitle(const QString& text, int left, int top, int width = 0);
    void setKeyHelp(const QString& text, int top);
    void setMarkAxisTitle(const QString& text, int left, int top, int width, int height);

    // What each graph gives the drawing routine, in the coordinates of the drawing
    // (GraphTop above the window's).
    int markGridRight_ = 600;                // right end of the mark grid lines
    QPolygon ruleCurve_;                     // the grading rule
    QPolygon guideCorners_;                  // where the rule crosses the marks
    virtual void drawXAxis(QPainter& p) = 0; // labels and grid lines
    virtual QPoint markerCorner() const = 0; // the student's result

    static void drawText(QPainter& p, int x, int y, const QString& text);
    static void drawXGridLine(QPainter& p, int x);
    static void setPenColor(QPainter& p, const QColor& color);
    // Height of a mark in the drawing: 5 at 10, 1 at 370.
    static int markerHeight(double mark);

    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void drawGraph(QPainter& p);
    void handleKey(QKeyEvent* event);
    int otherKey_;
    Graph other_;
    GraphMarker marker_;
    std::optional<Graph> next_;
    QLabel* title_;         // the graph's name above the drawing
    QLabel* axisTitle_;     // the x axis
    QLabel* keyHelp_;       // the window's keys
    QLabel* markAxisTitle_; // the y axis, written from bottom to top
};

// The drawing lies this far below the window's top, under the title.
inline constexpr int GraphTop = 24;
