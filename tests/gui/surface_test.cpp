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
    QPoint placeOn(QSize surface) const override { return centredOn(surface, size(), below_); }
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
        surface_.showOverScreen();
        surface_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&surface_));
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
    Surface surface_;
    FieldsView under_{surface_, "dole", 20};
    FieldsView top_{surface_, "nahoře", -150};
};

TEST_F(SurfaceTest, OnlyTheViewOnTopTakesKeysAndMouseAndNamesTheWindow) {
    EXPECT_EQ(surface_.windowTitle(), "podklad");
    runWith(under_, [&] {
        EXPECT_EQ(surface_.windowTitle(), "dole");
        QTest::keyClicks(QApplication::focusWidget(), "a");
        EXPECT_EQ(under_.first->text(), "a");
        EXPECT_TRUE(runWith(top_, [&] {
            EXPECT_EQ(surface_.topView(), &top_);
            EXPECT_EQ(surface_.windowTitle(), "nahoře");
            EXPECT_EQ(QApplication::focusWidget(), top_.first);
            // Keys and clicks aimed at the view underneath do nothing.
            QTest::keyClicks(under_.first, "x");
            QTest::mouseClick(surface_.windowHandle(), Qt::LeftButton, {},
                              under_.second->mapTo(&surface_, QPoint(5, 5)));
            EXPECT_EQ(under_.first->text(), "a");
            EXPECT_EQ(QApplication::focusWidget(), top_.first);
            QTest::keyClicks(QApplication::focusWidget(), "b");
            top_.accept();
        }));
        EXPECT_EQ(top_.first->text(), "b");
        // Back underneath: its caption, its focus and its keys.
        EXPECT_EQ(surface_.windowTitle(), "dole");
        EXPECT_EQ(QApplication::focusWidget(), under_.first);
        QTest::keyClicks(QApplication::focusWidget(), "c");
        EXPECT_EQ(under_.first->text(), "ac");
        under_.accept();
    });
    EXPECT_EQ(surface_.windowTitle(), "podklad");
    EXPECT_EQ(surface_.topView(), nullptr);
}

TEST_F(SurfaceTest, TabGoesRoundTheViewOnTopOnly) {
    under_.show();
    runWith(top_, [&] {
        const QWidget* order[] = {top_.second, top_.first, top_.second};
        for (const QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), expected);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), top_.first);
        top_.accept();
    });
}

TEST_F(SurfaceTest, ViewsStandByTheirRuleAndFollowTheSurfacesSize) {
    under_.show();
    const auto expected = [&] {
        return QPoint((surface_.width() - 200) / 2, (surface_.height() - 100) / 2 + 20);
    };
    EXPECT_EQ(under_.pos(), expected());
    EXPECT_FALSE(under_.isWindow());
    // A compositor hands the full-screen size over later; the views move with it.
    surface_.resize(surface_.width() + 100, surface_.height() + 60);
    EXPECT_EQ(under_.pos(), expected());
}

// A message box is a window of its own that belongs to the surface, so that a window manager
// keeps it over the full-screen window; the view under it gets its keys back afterwards.
TEST_F(SurfaceTest, AMessageBoxStandsOverTheSurface) {
    setUnattendedMessages(false);
    runWith(under_, [&] {
        bool ownedBySurface = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ownedBySurface = box->isWindow() && box->parentWidget() == &surface_;
            box->accept();
        });
        showMessage("Hlášení", "Hlášení", MessageIcon::Warning);
        EXPECT_TRUE(ownedBySurface);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&surface_));
        EXPECT_EQ(surface_.focusWidget(), under_.first);
        QTest::keyClicks(surface_.focusWidget(), "d");
        EXPECT_EQ(under_.first->text(), "d");
        under_.accept();
    });
    setUnattendedMessages(true);
}
} // namespace
