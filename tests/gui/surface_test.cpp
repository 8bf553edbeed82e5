#include "platform/messagebox.h"
#include "views/surface/surface.h"
#include "views/surface/view.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A view with two fields, standing centred on the surface, `below` pixels below the middle.
class FieldsView : public View {
  public:
    FieldsView(Surface& surface, const QString& caption, int below)
        : View(surface, caption), below_(below) {
        resize(200, 100);
        first = new QLineEdit(this);
        first->setGeometry(10, 10, 180, 20);
        second = new QLineEdit(this);
        second->setGeometry(10, 40, 180, 20);
    }
    QLineEdit* first;
    QLineEdit* second;

  protected:
    QPoint placeOn(QSize surface) const override { return CentredOn(surface, size(), below_); }
    void showEvent(QShowEvent* event) override {
        View::showEvent(event);
        first->setFocus();
    }

  private:
    int below_;
};

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface.showOverScreen();
        surface.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&surface));
    }
    // Runs the view modally and `inside` from its own loop; a view that does not close
    // fails the test instead of blocking it.
    bool runWith(View& view, const std::function<void()>& inside) {
        QTimer::singleShot(0, &view, inside);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &view, [&view] {
            ADD_FAILURE() << "the view did not close";
            view.done(0);
        });
        guard.start(5000);
        return view.runModal();
    }
    Surface surface;
    FieldsView under{surface, "dole", 20};
    FieldsView top{surface, "nahoře", -150};
};

TEST_F(SurfaceTest, OnlyTheViewOnTopTakesKeysAndMouseAndNamesTheWindow) {
    EXPECT_EQ(surface.windowTitle(), "podklad");
    runWith(under, [&] {
        EXPECT_EQ(surface.windowTitle(), "dole");
        QTest::keyClicks(QApplication::focusWidget(), "a");
        EXPECT_EQ(under.first->text(), "a");
        EXPECT_TRUE(runWith(top, [&] {
            EXPECT_EQ(surface.topView(), &top);
            EXPECT_EQ(surface.windowTitle(), "nahoře");
            EXPECT_EQ(QApplication::focusWidget(), top.first);
            // Keys and clicks aimed at the view underneath do nothing.
            QTest::keyClicks(under.first, "x");
            QTest::mouseClick(surface.windowHandle(), Qt::LeftButton, {},
                              under.second->mapTo(&surface, QPoint(5, 5)));
            EXPECT_EQ(under.first->text(), "a");
            EXPECT_EQ(QApplication::focusWidget(), top.first);
            QTest::keyClicks(QApplication::focusWidget(), "b");
            top.accept();
        }));
        EXPECT_EQ(top.first->text(), "b");
        // Back underneath: its caption, its focus and its keys.
        EXPECT_EQ(surface.windowTitle(), "dole");
        EXPECT_EQ(QApplication::focusWidget(), under.first);
        QTest::keyClicks(QApplication::focusWidget(), "c");
        EXPECT_EQ(under.first->text(), "ac");
        under.accept();
    });
    EXPECT_EQ(surface.windowTitle(), "podklad");
    EXPECT_EQ(surface.topView(), nullptr);
}

TEST_F(SurfaceTest, TabGoesRoundTheViewOnTopOnly) {
    under.show();
    runWith(top, [&] {
        const QWidget* order[] = {top.second, top.first, top.second};
        for (const QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), top.first);
        top.accept();
    });
}

TEST_F(SurfaceTest, ViewsStandByTheirRuleAndFollowTheSurfacesSize) {
    under.show();
    const auto expected = [&] {
        return QPoint((surface.width() - 200) / 2, (surface.height() - 100) / 2 + 20);
    };
    EXPECT_EQ(under.pos(), expected());
    EXPECT_FALSE(under.isWindow());
    // A compositor hands the full-screen size over later; the views move with it.
    surface.resize(surface.width() + 100, surface.height() + 60);
    EXPECT_EQ(under.pos(), expected());
}

// A message box is a window of its own that belongs to the surface, so that a window manager
// keeps it over the full-screen window; the view under it gets its keys back afterwards.
TEST_F(SurfaceTest, AMessageBoxStandsOverTheSurface) {
    setUnattendedMessages(false);
    runWith(under, [&] {
        bool ownedBySurface = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ownedBySurface = box->isWindow() && box->parentWidget() == &surface;
            box->accept();
        });
        showMessage("Hlášení", "Hlášení", MessageIcon::Warning);
        EXPECT_TRUE(ownedBySurface);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&surface));
        EXPECT_EQ(surface.focusWidget(), under.first);
        QTest::keyClicks(surface.focusWidget(), "d");
        EXPECT_EQ(under.first->text(), "d");
        under.accept();
    });
    setUnattendedMessages(true);
}
} // namespace
