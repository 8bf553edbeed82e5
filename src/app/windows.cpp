#include "app/windows.h"

#include "views/background/backgroundwindow.h"
#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/speedgraph.h"
#include "views/menu/testmenu.h"
#include "views/typing/typingscreen.h"

#include <initializer_list>

Windows::Windows(Session& session) {
    // Each window is given the ones it opens, so those come first.
    accuracyGraph = new AccuracyGraph;
    speedGraph = new SpeedGraph;
    practiceOrGraded = new PracticeOrGradedDialog;
    typing = new TypingScreen(session, {accuracyGraph, speedGraph});
    menu = new TestMenu(session, *practiceOrGraded, *typing, {accuracyGraph, speedGraph});
    background = new BackgroundWindow(*menu);
}

Windows::~Windows() {
    // A window still up (the program was ended from inside it) is hidden first: deleting a
    // window that holds the focus would report the focus change to the window half destroyed.
    const std::initializer_list<QWidget*> windows = {practiceOrGraded, speedGraph, accuracyGraph,
                                                     typing,           menu,       background};
    for (QWidget* window : windows)
        window->hide();
    delete practiceOrGraded;
    delete speedGraph;
    delete accuracyGraph;
    delete typing;
    delete menu;
    delete background;
}
