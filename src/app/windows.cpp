#include "app/windows.h"

#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/speedgraph.h"
#include "views/menu/testmenu.h"
#include "views/surface/surface.h"
#include "views/typing/typingscreen.h"

#include <QTimer>
#include <initializer_list>

Windows::Windows(Session& session) {
    // The surface is shown first: the screen turns navy at once, and the views are built on
    // it meanwhile.
    surface = new Surface;
    surface->showOverScreen();
    // Each view is given the ones it opens, so those come first.
    accuracyGraph = new AccuracyGraph(*surface);
    speedGraph = new SpeedGraph(*surface);
    practiceOrGraded = new PracticeOrGradedDialog(*surface);
    typing = new TypingScreen(*surface, session, {accuracyGraph, speedGraph});
    menu = new TestMenu(*surface, session, *practiceOrGraded, *typing, {accuracyGraph, speedGraph});
}

Windows::~Windows() {
    // A view still up (the program was ended from inside it) is hidden first: deleting a
    // view that holds the focus would report the focus change to the view half destroyed.
    const std::initializer_list<QWidget*> views = {practiceOrGraded, speedGraph, accuracyGraph,
                                                   typing, menu};
    for (QWidget* view : views)
        view->hide();
    surface->hide();
    for (QWidget* view : views)
        delete view;
    delete surface;
}

void Windows::start() {
    QTimer::singleShot(0, menu, [this] {
        menu->runModal();
        surface->close();
    });
}
