/*
 * Tests the accuracy and speed graph windows on a Surface: their size, label texts and geometry,
 * colours sampled from the drawn pixels, where the red result marker lands for given error
 * percentages and speeds, and how the graph loop switches between the two windows by key. Before
 * each test the fixture shows the surface and creates both graphs on it. Picture grabs a window's
 * rendering and offsets every read by GraphTop, so test coordinates are those of the drawing area.
 * LoopDriver runs the blocking runGraphLoop and acts on it from a 5 ms timer, with a 5 s guard
 * that closes the front view so a stuck loop fails the test instead of hanging it.
 */
#include "core/edition.h"
#include "core/grading.h"
#include "support/named.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/graphloop.h"
#include "views/graphs/speedgraph.h"
#include "views/surface/surface.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
class GraphsTest : public ::testing::Test {
  protected:
    // The surface is shown before the graphs are created on it, so each graph starts as a view on
    // a visible surface; the fixture never deletes the two raw pointers.
    void SetUp() override {
        surface_.showOverScreen();
        accuracyGraph_ = new AccuracyGraph(surface_);
        speedGraph_ = new SpeedGraph(surface_);
    }
    // The marker the test menu gives its graphs.
    void menuPreset() {
        // bestResultMarker(10) is the marker the loop tests also pass to runGraphLoop;
        // AccuracyGraphDrawing shows it drawn as a short stroke at the origin.
        accuracyGraph_->setMarker(bestResultMarker(10));
        speedGraph_->setMarker(bestResultMarker(10));
    }
    // The pair runGraphLoop switches between, accuracy first.
    GraphWindows windows() const { return {accuracyGraph_, speedGraph_}; }
    Surface surface_;
    AccuracyGraph* accuracyGraph_ = nullptr;
    SpeedGraph* speedGraph_ = nullptr;
};

// The marker of a result as the evaluation gives it.
GraphMarker resultMarker(int test, double errorPercent, double netSpeed) {
    // computeMarks turns the error percent and net speed into the two marks for ThisCourse, so the
    // marker carries each raw value beside its mark and places a result exactly as the evaluation
    // would.
    const Marks marks = computeMarks(errorPercent, netSpeed, ThisCourse, test);
    return {errorPercent, marks.accuracy, netSpeed, marks.speed, test};
}

// The window as drawn; points are given in the drawing's coordinates (GraphTop lower).
struct Picture {
    // grab() renders the widget into a pixmap directly, so the picture does not wait for the
    // window to be painted on screen.
    explicit Picture(QWidget* w) : image(w->grab().toImage()) {}
    // y is measured from the top of the drawing: at(50, 370) reads image row 370 + GraphTop.
    QColor at(int x, int y) const { return image.pixelColor(x, y + GraphTop); }
    // Accepts the colour anywhere in the 3×3 block around the point, so a one-pixel line is found
    // even if it lies one pixel off the sampled spot.
    bool near(int x, int y, const QColor& c) const {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (at(x + dx, y + dy) == c) return true;
        return false;
    }
    QImage image;
};

struct Point {
    int x, y;
};

// Each pixel is red, each other pixel is not.
void expectMarker(const Picture& pic, std::initializer_list<Point> red,
                  std::initializer_list<Point> notRed, const char* what) {
    // Comparison is exact against colors::Red; a failure prints the colour actually found as a
    // name.
    for (const Point& p : red)
        EXPECT_TRUE(pic.at(p.x, p.y) == colors::Red) << what << " at " << p.x << ", " << p.y << ": "
                                                     << pic.at(p.x, p.y).name().toStdString();
    for (const Point& p : notRed)
        EXPECT_FALSE(pic.at(p.x, p.y) == colors::Red) << what << " at " << p.x << ", " << p.y;
}
} // namespace

TEST_F(GraphsTest, WindowsAndLabels) {
    // Both title rects are centred at x 316.5 (232 + 169/2 and 216 + 201/2), so the two captions
    // share one centre line and only their widths differ.
    const struct {
        GraphWindow* window;
        const char *caption, *axis, *keys;
        QRect title;
    } cases[] = {
        {accuracyGraph_, "Graf přesnosti", "PROCENTO  (%)  CHYB",
         "Alt K - zavřít      Alt R - graf rychlosti", QRect(232, 0, 169, 25)},
        {speedGraph_, "Graf rychlosti", "ČISTÉ ÚHOZY ZA MINUTU",
         "Alt K - zavřít      Alt P - graf přesnosti", QRect(216, 0, 201, 25)},
    };
    for (const auto& c : cases) {
        GraphWindow* w = c.window;
        // Both windows are 630×438; KeysSwitchAndEndTheLoop computes the centred position from the
        // same numbers.
        EXPECT_EQ(w->size(), QSize(630, 438));
        // The graphs are child views on the surface, not top-level windows.
        EXPECT_FALSE(w->isWindow()) << "a view on the one window";
        EXPECT_EQ(backgroundColor(w), colors::Silver);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(named<QLabel>(w, "title")->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(named<QLabel>(w, "title")->geometry(), c.title);
        EXPECT_EQ(named<QLabel>(w, "axisTitle")->text(), QString::fromUtf8(c.axis));
        EXPECT_EQ(named<QLabel>(w, "keyHelp")->text(), QString::fromUtf8(c.keys));
        EXPECT_EQ(textColor(named<QLabel>(w, "axisTitle")), colors::Maroon);
        EXPECT_EQ(textColor(named<QLabel>(w, "keyHelp")), colors::Blue);
    }
    // The axis titles are laid out differently: the accuracy one is checked by position, the speed
    // one by its span from x 16 to 617 (16 + 601).
    EXPECT_EQ(named<QLabel>(accuracyGraph_, "axisTitle")->pos(), QPoint(249, 417));
    EXPECT_EQ(named<QLabel>(speedGraph_, "axisTitle")->geometry().left(), 16);
    EXPECT_EQ(named<QLabel>(speedGraph_, "axisTitle")->width(), 601);
    EXPECT_EQ(named<QLabel>(accuracyGraph_, "markAxisTitle")->geometry(), QRect(2, 88, 23, 180));
    EXPECT_EQ(named<QLabel>(speedGraph_, "markAxisTitle")->geometry(), QRect(8, 96, 17, 161));
}

TEST_F(GraphsTest, AccuracyGraphDrawing) {
    menuPreset();
    const Picture pic(accuracyGraph_);
    // The rule in white, the guides in yellow, dotted black grid lines.
    EXPECT_TRUE(pic.near(200, 285, colors::White));
    EXPECT_TRUE(pic.near(545, 32, colors::White));
    EXPECT_EQ(pic.at(100, 235), colors::Yellow);
    EXPECT_EQ(pic.at(275, 300), colors::Yellow);
    EXPECT_EQ(pic.at(590, 200), colors::Yellow);
    // With near's one-pixel tolerance the black dot lies between x 94 and 96; x 93 being Silver
    // bounds the grid line from the left.
    EXPECT_TRUE(pic.near(95, 100, colors::Black));
    EXPECT_EQ(pic.at(93, 100), colors::Silver); // the grid stands between columns
    // Best case: the marker shrinks to a short stroke at the origin.
    expectMarker(pic, {{50, 370}, {50, 372}, {50, 374}}, {{50, 366}, {50, 378}, {55, 370}},
                 "menu preset");
}

// Every case is test 10 at speed 300, so only the error percent moves the marker; red points lie
// inside it and notRed points just past its right or lower edge. 1.204 % must end before x 594
// while 1.21 % reaches 612, and 12.5 % must stop at the same 612/616 edge as 1.21 %, so a larger
// error does not push the marker further right.
TEST_F(GraphsTest, AccuracyMarkerPositions) {
    const struct {
        const char* what;
        double percent;
        std::initializer_list<Point> red, notRed;
    } cases[] = {
        // 0.2 % with mark 1.5 lies exactly on the first guide, which it covers.
        {"0.2 %", 0.2, {{100, 325}, {140, 325}, {140, 350}, {140, 374}}, {{144, 325}, {140, 378}}},
        {"1.0 %", 1.0, {{300, 55}, {500, 55}, {500, 300}}, {{504, 200}, {500, 50}}},
        {"1.204 %", 1.204, {{590, 10}, {590, 200}}, {{594, 200}, {612, 200}}},
        {"1.21 %", 1.21, {{600, 10}, {612, 10}, {612, 200}, {612, 374}}, {{590, 200}, {616, 200}}},
        {"12.5 %", 12.5, {{612, 200}}, {{590, 200}, {616, 200}}},
    };
    for (const auto& c : cases) {
        // The speed stays fixed so that only the accuracy axis changes between cases.
        accuracyGraph_->setMarker(resultMarker(10, c.percent, 300));
        expectMarker(Picture(accuracyGraph_), c.red, c.notRed, c.what);
    }
}

// Cases vary test and speed with no errors: 300 a minute runs past the fast point to x 626, 20
// sits on the left edge at x 50 at full height, and exactly 121 ends at x 599 without reaching
// 626.
TEST_F(GraphsTest, SpeedMarkerPositions) {
    const struct {
        const char* what;
        int test;
        double speed;
        std::initializer_list<Point> red, notRed;
    } cases[] = {
        // Test 10: minimum 61, so minimum - 1 = 60 at x 50 and fast 121 at x 599.
        {"menu preset",
         10,
         300,
         {{300, 370}, {620, 370}, {626, 372}, {626, 374}},
         {{626, 366}, {626, 378}, {629, 370}}},
        {"below the minimum", 10, 20, {{50, 10}, {50, 200}, {50, 374}}, {{56, 10}, {54, 200}}},
        {"fast exactly", 10, 121, {{300, 370}, {599, 370}, {599, 374}}, {{626, 370}, {603, 372}}},
        // Test 12: minimum 71, 90 a minute is 20 steps from 70, mark 3.57 at height 139.
        {"test 12", 12, 90, {{100, 139}, {230, 139}, {230, 300}}, {{234, 300}, {239, 300}}},
    };
    for (const auto& c : cases) {
        // An error percent of 0 leaves the speed as the only input that moves the marker.
        speedGraph_->setMarker(resultMarker(c.test, 0, c.speed));
        expectMarker(Picture(speedGraph_), c.red, c.notRed, c.what);
    }
    // Taken with the last case's marker still set, so the white and yellow checks also hold with a
    // marker drawn over the graph.
    const Picture pic(speedGraph_);
    EXPECT_TRUE(pic.near(239, 145, colors::White));
    EXPECT_EQ(pic.at(80, 55), colors::Yellow);
    EXPECT_EQ(pic.at(545, 350), colors::Yellow);
}

namespace {
// Drives the graph loop from a timer: each step acts on the graph window shown at the
// time and notes which window that was.
struct LoopDriver {
    // One action per step, each run on whichever view is in front when its turn comes.
    std::vector<std::function<void(QWidget*)>> steps;
    // The view in front when each step ran, in order; the tests compare it with the expected
    // switching.
    std::vector<QWidget*> seen;
    std::vector<QPoint> positions;
    // Set only by the guard, so a true value means the loop had to be closed by force.
    bool timedOut = false;

    // runGraphLoop blocks until the loop ends, so both timers are started first and fire from
    // inside its event processing; the lambdas capture locals by reference, and those live until
    // run returns after the loop has ended.
    void run(const Surface& surface, const GraphWindows& windows, Graph first) {
        QTimer tick;
        std::size_t next = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            QWidget* w = surface.topView();
            // A tick does nothing while no view is shown, for example between one graph hiding and
            // the next showing, or once all steps have run, so each step runs on a shown window.
            if (!w || !w->isVisible() || next >= steps.size()) return;
            seen.push_back(w);
            positions.push_back(w->pos());
            steps[next++](w);
        });
        tick.start(5);
        QTimer guard;
        guard.setSingleShot(true);
        // After 5 s the guard closes the front view, which ends the loop, and records the timeout
        // for the test to fail on.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            if (QWidget* w = surface.topView()) w->close();
        });
        guard.start(5000);
        runGraphLoop(windows, first, bestResultMarker(10));
    }
};

// Builds a step that clicks the key with the given modifiers on the view in front; the int is cast
// to Qt::Key so any key code can be passed.
std::function<void(QWidget*)> key(int k, Qt::KeyboardModifiers mods) {
    return [=](QWidget* w) { QTest::keyClick(w, static_cast<Qt::Key>(k), mods); };
}
} // namespace

TEST_F(GraphsTest, KeysSwitchAndEndTheLoop) {
    LoopDriver d;
    // The first four keys must leave the accuracy graph in front; only Alt R, Alt P and Alt K
    // switch or end.
    d.steps = {key(Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier), // nothing
               key(Qt::Key_R, Qt::ControlModifier),                 // nothing
               key(Qt::Key_P, Qt::AltModifier),                     // not this window's
               key(Qt::Key_Escape, Qt::NoModifier),                 // does not close
               key(Qt::Key_R, Qt::AltModifier),
               key(Qt::Key_P, Qt::AltModifier),
               key(Qt::Key_R, Qt::AltModifier),
               key(Qt::Key_K, Qt::AltModifier)};
    d.run(surface_, windows(), Graph::Accuracy);
    EXPECT_FALSE(d.timedOut);
    // After Alt K the last window holds no next graph, which is what ends the loop.
    EXPECT_FALSE(speedGraph_->nextGraph());
    // Four ignored keys and the first Alt R all run on the accuracy graph (five entries), then Alt
    // R leaves speed in front, Alt P accuracy, Alt R speed, where Alt K ends the loop: eight
    // entries in all.
    const std::vector<QWidget*> expected = {accuracyGraph_, accuracyGraph_, accuracyGraph_,
                                            accuracyGraph_, accuracyGraph_, speedGraph_,
                                            accuracyGraph_, speedGraph_};
    EXPECT_EQ(d.seen, expected);
    // Centred on the surface, 10 pixels below the middle.
    const QPoint centre((surface_.width() - 630) / 2, (surface_.height() - 438) / 2 + 10);
    for (const QPoint& p : d.positions)
        EXPECT_EQ(p, centre);
}

// Closing the window directly must end the loop just as Alt K does, leaving no next graph.
TEST_F(GraphsTest, ClosingWithoutAKeyEndsTheLoop) {
    LoopDriver d;
    d.steps = {[](QWidget* w) { w->close(); }};
    d.run(surface_, windows(), Graph::Speed);
    EXPECT_FALSE(d.timedOut);
    EXPECT_FALSE(speedGraph_->nextGraph());
    EXPECT_EQ(d.seen, std::vector<QWidget*>{speedGraph_});

    // A window that was switched away from by its key and is then shown again behaves
    // the same: showing it arms the flag again.
    LoopDriver again;
    again.steps = {key(Qt::Key_R, Qt::AltModifier), [](QWidget* w) { w->close(); }};
    again.run(surface_, windows(), Graph::Accuracy);
    EXPECT_FALSE(again.timedOut);
    // The accuracy graph keeps Graph::Speed from its Alt R after the loop has ended; only the
    // window closed last is required to hold no next graph.
    EXPECT_EQ(accuracyGraph_->nextGraph(), Graph::Speed);
    EXPECT_FALSE(speedGraph_->nextGraph());
    EXPECT_EQ(again.seen, (std::vector<QWidget*>{accuracyGraph_, speedGraph_}));
}
