#include "app/tpodklad.h"

#include "app/windows.h"
#include "menu/testmenu.h"
#include "platform/look.h"

#include <QTimer>

Tpodklad::Tpodklad() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("podklad");
    SetBackground(this, Colors::Navy);
    setGeometry(192, 107, 536, 348);
}

void Tpodklad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a window manager a window is never activated by itself, so the menu is
    // started from the first showing, once the event loop runs.
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &Tpodklad::FormActivate);
    }
}

void Tpodklad::FormActivate() {
    testMenu->exec();
    close();
}
