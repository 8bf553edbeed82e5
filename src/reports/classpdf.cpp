/*
 * Lays out one A4 PDF page per student: a title, a line chart of the student's results, a table of
 * as many results as fit, and a counts text. The chart takes results from ClassStudent and each
 * test's thresholds from the course. drawnResults thins long series to about one group of points
 * per device-pixel column, so the page size stays bounded. writeClassPdf drives a single QPainter
 * over a QPdfWriter and starts a new page before every student after the first.
 */
#include "reports/classpdf.h"

#include "core/grading.h"

#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>

namespace {
// The results that a line of the chart is drawn through. With more results than the plot
// has columns of device pixels, each column keeps its first, lowest, highest and last value:
// the line looks the same at the page's resolution, and the page and the memory it takes
// stay small however many results the student has.
std::vector<std::size_t> drawnResults(std::size_t count, std::size_t columns,
                                      const std::function<double(std::size_t)>& value) {
    // Indices come out ascending with no repeats, so a path drawn through them always runs left to
    // right.
    std::vector<std::size_t> drawn;
    if (count <= columns) {
        for (std::size_t i = 0; i < count; ++i)
            drawn.push_back(i);
        return drawn;
    }
    for (std::size_t column = 0; column < columns; ++column) {
        // Splits the results evenly over the columns; with count 10 and 4 columns the ranges are
        // 0–1, 2–4, 5–6 and 7–9.
        const std::size_t begin = count * column / columns, end = count * (column + 1) / columns;
        if (begin == end) continue;
        std::size_t low = begin, high = begin;
        for (std::size_t i = begin + 1; i < end; ++i) {
            if (value(i) < value(low)) low = i;
            if (value(i) > value(high)) high = i;
        }
        std::array<std::size_t, 4> picked = {begin, low, high, end - 1};
        // Sorting first puts equal picks side by side, so unique_copy drops them; a column of one
        // result adds one index, not four.
        std::sort(picked.begin(), picked.end());
        std::unique_copy(picked.begin(), picked.end(), std::back_inserter(drawn));
    }
    return drawn;
}

// Net speed (left scale), error percentage (right scale) and the test's minimum speed
// over the student's results in file order.
void drawChart(QPainter& p, const QRectF& area, const ClassStudent& student) {
    const std::vector<ClassResult>& results = student.results;
    const Course& course = courseOf(student.course);
    int topSpeed = 50;
    double topPercent = 1;
    for (const ClassResult& r : results) {
        topSpeed =
            std::max({topSpeed, r.stored.speed, int(thresholdsOfTest(course, r.stored.test).fast)});
        topPercent = std::max(topPercent, r.stored.errorPercent);
    }
    // Rounds the speed scale up to a multiple of 50, e.g. 173 becomes (173+49)/50*50 = 200, whose
    // integer tick labels are 0, 40, 80, 120, 160, 200. The percent scale is at least 1 and is
    // rounded up to a whole number, e.g. 3.2 becomes 4.
    topSpeed = (topSpeed + 49) / 50 * 50;
    topPercent = std::ceil(topPercent);

    const QFontMetricsF metrics(p.font());
    const double margin = metrics.horizontalAdvance(QStringLiteral("0000 %")) + 10;
    // Side margins fit a label as wide as "0000 %". Two font heights above the plot hold the
    // caption, and one height is left below it.
    const QRectF plot = area.adjusted(margin, metrics.height() * 2, -margin, -metrics.height());
    // A pen width of 0 is Qt's cosmetic one-pixel pen, so the frame stays thin at 300 dpi.
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(plot);
    for (int step = 0; step <= 5; ++step) {
        const double y = plot.bottom() - plot.height() * step / 5;
        p.drawText(QRectF(area.left(), y - metrics.height() / 2, margin - 6, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(topSpeed * step / 5));
        p.drawText(QRectF(plot.right() + 6, y - metrics.height() / 2, margin, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(topPercent * step / 5, 'f', 1) + QStringLiteral(" %"));
    }
    // A single result sits in the middle; otherwise results spread from edge to edge, so three
    // results fall at left, centre and right.
    const auto x = [&](std::size_t i) {
        return results.size() == 1
                   ? plot.center().x()
                   : plot.left() + plot.width() * double(i) / double(results.size() - 1);
    };
    const auto speedY = [&](double v) { return plot.bottom() - plot.height() * v / topSpeed; };
    const auto percentY = [&](double v) { return plot.bottom() - plot.height() * v / topPercent; };

    const auto minimumOf = [&](std::size_t i) {
        return double(thresholdsOfTest(course, results[i].stored.test).minimum);
    };
    const auto speedOf = [&](std::size_t i) { return double(results[i].stored.speed); };
    const auto percentOf = [&](std::size_t i) { return results[i].stored.errorPercent; };
    const std::size_t columns = std::max<std::size_t>(1, std::size_t(plot.width()));

    // The minimum holds for the whole step of its result, so a change of test shows.
    QPainterPath minimum;
    // Each step extends half the spacing between results to either side and is clamped to the
    // plot. The lineTo to the next step's start draws a vertical jump wherever the test's minimum
    // changes.
    const double half =
        results.size() == 1 ? plot.width() / 2 : plot.width() / double(results.size() - 1) / 2;
    for (const std::size_t i : drawnResults(results.size(), columns, minimumOf)) {
        const double y = speedY(minimumOf(i));
        const QPointF from(std::max(plot.left(), x(i) - half), y);
        if (minimum.isEmpty())
            minimum.moveTo(from);
        else
            minimum.lineTo(from);
        minimum.lineTo(std::min(plot.right(), x(i) + half), y);
    }
    const double dot = metrics.height() / 5;
    p.setPen(QPen(Qt::darkGray, dot / 2, Qt::DashLine));
    p.drawPath(minimum);
    const struct {
        std::function<double(std::size_t)> value;
        std::function<double(double)> y;
        QColor colour;
    } series[] = {{speedOf, speedY, QColor(0, 70, 170)},
                  {percentOf, percentY, QColor(190, 30, 30)}};
    for (const auto& line : series) {
        const std::vector<std::size_t> drawn = drawnResults(results.size(), columns, line.value);
        QPainterPath path;
        for (const std::size_t i : drawn) {
            const QPointF point(x(i), line.y(line.value(i)));
            if (path.isEmpty())
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(line.colour, dot / 2));
        p.drawPath(path);
        // The brush fills only the dots. It is cleared after them so the next series' drawPath is
        // stroked, not filled with this colour.
        p.setBrush(line.colour);
        for (const std::size_t i : drawn)
            p.drawEllipse(QPointF(x(i), line.y(line.value(i))), dot, dot);
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height() * 1.5),
               Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Čistá rychlost (úhozů za minutu, vlevo, modře), chyby v % "
                              "(vpravo, červeně), čárkovaně nejnižší rychlost testu"));
}
} // namespace

bool writeClassPdf(const std::vector<ClassStudent>& students, QIODevice& out) {
    // With no students, nothing is written and the result is false.
    if (students.empty()) return false;
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // At 300 dpi all lengths below are in 300-dpi device units; page is the area inside the 15 mm
    // margins.
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Výsledky třídy"));
    QPainter p;
    if (!p.begin(&writer)) return false;
    const QRectF page(0, 0, writer.width(), writer.height());
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QFont titleFont = font;
    titleFont.setPointSize(13);
    titleFont.setBold(true);

    for (std::size_t n = 0; n < students.size(); ++n) {
        const ClassStudent& student = students[n];
        if (n > 0) writer.newPage();
        p.setFont(titleFont);
        const double titleHeight = QFontMetricsF(titleFont).height() * 1.6;
        p.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                   Qt::AlignLeft | Qt::AlignTop, studentTitle(student));
        p.setFont(font);
        const QFontMetricsF metrics(font);
        const double row = metrics.height() * 1.3;
        double y = page.top() + titleHeight;
        if (!student.results.empty()) {
            // A student with no results gets no chart, and the table starts right under the title.
            const QRectF chart(page.left(), y, page.width(), page.height() * 0.35);
            drawChart(p, chart, student);
            y = chart.bottom() + row;
        }

        // The table below the chart; rows that do not fit the page are counted instead.
        const double column = page.width() / ResultHeadings.size();
        const auto drawRow = [&](const QStringList& fields) {
            // The first two fields are left-aligned and the rest right-aligned; each cell leaves 8
            // units of gap to the next column.
            for (qsizetype c = 0; c < fields.size(); ++c)
                p.drawText(QRectF(page.left() + c * column, y, column - 8, row),
                           (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, fields[c]);
            y += row;
        };
        // The count is taken before the heading is drawn and holds back four rows for the heading
        // and the lines after the table. With 50.6 rows left, 46 results are listed; a negative
        // space gives 0.
        const std::size_t fitting =
            static_cast<std::size_t>(std::max(0.0, (page.bottom() - y) / row - 4));
        if (!student.results.empty()) {
            p.save();
            QFont bold = font;
            bold.setBold(true);
            p.setFont(bold);
            drawRow(ResultHeadings);
            p.restore();
        }
        const std::size_t shown = std::min(student.results.size(), fitting);
        for (std::size_t i = 0; i < shown; ++i)
            drawRow(resultFields(student.results[i]));
        if (shown < student.results.size()) {
            p.drawText(QRectF(page.left(), y, page.width(), row), Qt::AlignLeft,
                       QStringLiteral("… a dalších %1 výsledků (úplný výpis je v CSV)")
                           .arg(student.results.size() - shown));
            y += row;
        }
        y += row / 2;
        p.drawText(QRectF(page.left(), y, page.width(), row * 2), Qt::AlignLeft | Qt::TextWordWrap,
                   countsText(student));
    }
    // The PDF is finished only here; false when ending the painter fails.
    return p.end();
}
