/*
 * Draws the speed graph. The constructor sets fixed titles, the rule curve and its guides. Each
 * paint reads the speed thresholds of the marker's test to place the x axis labels and the red
 * marker.
 */
#include "views/graphs/speedgraph.h"

#include "core/edition.h"
#include "core/grading.h"
#include "views/widgets/look.h"

#include <QPainter>

SpeedGraph::SpeedGraph(Surface& surface)
    : GraphWindow(surface, QStringLiteral("Graf rychlosti"), Qt::Key_P, Graph::Accuracy) {
    setTitle(QStringLiteral("Graf rychlosti"), 216, 201);
    setAxisTitle(QStringLiteral("ČISTÉ ÚHOZY ZA MINUTU"), 16, 416, 601);
    setKeyHelp(QStringLiteral("Alt K - zavřít      Alt P - graf přesnosti"), 423);
    setMarkAxisTitle(QStringLiteral("ZNÁMKA Z RYCHLOSTI"), 8, 96, 17, 161);
    markGridRight_ = 610;
    // Minimum - 1, fair, good and fast at marks 5, 3.5, 2.5 and 1.
    ruleCurve_ = QPolygon({{50, 10}, {239, 145}, {419, 235}, {599, 370}});
    guideCorners_ = QPolygon({{113, 55}, {239, 145}, {419, 235}, {545, 332}});
}

void SpeedGraph::drawXAxis(QPainter& p) {
    // 9 pixels for one keystroke a minute, from minimum - 1.
    const SpeedRow& row = thresholdsOfTest(ThisCourse, marker().test);
    setPenColor(p, colors::Maroon);
    drawText(p, 41, 378, QString::number(row.minimum - 1) + QStringLiteral(" a méně"));
    drawText(p, 230, 378, QString::number(row.fair));
    drawText(p, 410, 378, QString::number(row.good));
    drawText(p, 588, 378, QString::number(row.fast) + QStringLiteral(" více"));
    setPenColor(p, colors::Black);
    // There are sixty-two dotted lines, from x = 50 to 9 × 61 + 50 = 599, where the rule curve
    // ends.
    for (int i = 0; i <= 61; ++i)
        drawXGridLine(p, 9 * i + 50);
}

QPoint SpeedGraph::markerCorner() const {
    // Below minimum - 1 the marker stands on the y axis, above fast under "více".
    const SpeedRow& row = thresholdsOfTest(ThisCourse, marker().test);
    const int lowest = row.minimum - 1;
    std::int64_t speed = roundHalfEven(marker().netSpeed);
    if (speed < lowest) speed = lowest;
    if (speed > row.fast) speed = row.fast + 3;
    // With netSpeed 100.4 and a minimum of 80, speed rounds to 100 and lowest is 79, so x = 21 × 9
    // + 50 = 239. A speed mark of 3.5 gives y = 460 − 315 = 145.
    return {static_cast<int>((speed - lowest) * 9 + 50), markerHeight(marker().speedMark)};
}
