#include "views/background/backgroundwindow.h"

#include "views/menu/testmenu.h"
#include "views/widgets/look.h"

#include <QTimer>

BackgroundWindow::BackgroundWindow(TestMenu& menu) : menu_(menu) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("podklad");
    SetBackground(this, Colors::Navy);
    setGeometry(192, 107, 536, 348);
}

void BackgroundWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager a window is never activated by itself, so the menu is
    // started from the first showing, once the event loop runs.
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &BackgroundWindow::runMenu);
    }
}

void BackgroundWindow::runMenu() {
    menu_.exec();
    close();
}
