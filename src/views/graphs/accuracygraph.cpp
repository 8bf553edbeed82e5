/*
 * Draws the accuracy graph: the accuracy mark against the error percentage, with a fixed rule
 * curve, dashed guide corners and a marker for the student's result. The constructor sets the
 * titles, the key help and both polylines, naming Alt R and the speed graph as the way across.
 * drawXAxis labels the error axis from 0 to 1.2 %, and markerCorner converts the result into
 * pixels on the same scale.
 */
#include "views/graphs/accuracygraph.h"

#include "core/grading.h"
#include "views/widgets/look.h"

#include <QPainter>

AccuracyGraph::AccuracyGraph(Surface& surface)
    : GraphWindow(surface, QStringLiteral("Graf přesnosti"), Qt::Key_R, Graph::Speed) {
    setTitle(QStringLiteral("Graf přesnosti"), 232, 169);
    setAxisTitle(QStringLiteral("PROCENTO  (%)  CHYB"), 249, 417);
    setKeyHelp(QStringLiteral("Alt K - zavřít      Alt R - graf rychlosti"), 424);
    setMarkAxisTitle(QStringLiteral("ZNÁMKA Z PŘESNOSTI"), 2, 88, 23, 180);
    // Error percentages 0, 0.2, 0.8, 1.0 and 1.2 at marks 1, 1.5, 3.5, 4.5 and 5.
    ruleCurve_ = QPolygon({{50, 370}, {140, 325}, {410, 145}, {500, 55}, {590, 10}});
    // Adds (275, 235) to the rule's corners: 0.5 % at mark 2.5, at 90 px per mark.
    guideCorners_ = QPolygon({{140, 325}, {275, 235}, {410, 145}, {500, 55}, {590, 10}});
}

void AccuracyGraph::drawXAxis(QPainter& p) {
    // 45 pixels for 0.1 %.
    for (int n = 0; n <= 12; ++n) {
        QString label = QStringLiteral("0.%1").arg(n);
        // For n = 3, "0.3" is drawn at x 176 and the grid line at 185. For n = 11, "1.1" is drawn
        // at 536 and the grid line at 545.
        int x = 45 * n + 41;
        if (n == 0) {
            label = QStringLiteral("0");
            x = 46;
        } else if (n >= 10) {
            label = QStringLiteral("1.%1").arg(n - 10);
            if (n == 12) label += QStringLiteral("    více");
        }
        setPenColor(p, colors::Maroon);
        drawText(p, x, 378, label);
        setPenColor(p, colors::Black);
        drawXGridLine(p, 45 * n + 50);
    }
}

QPoint AccuracyGraph::markerCorner() const {
    // In hundredths of a percent; beyond 1.2 % the marker stands under "více".
    std::int64_t hundredths = roundHalfEven(marker().errorPercent * 100);
    if (hundredths > 120) hundredths = 125;
    return {static_cast<int>(roundHalfEven(hundredths * 4.5)) + 50,
            markerHeight(marker().accuracyMark)};
}
