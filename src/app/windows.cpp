#include "app/windows.h"

#include "app/backgroundwindow.h"
#include "graphs/accuracygraph.h"
#include "graphs/speedgraph.h"
#include "menu/practiceorgradeddialog.h"
#include "menu/testmenu.h"
#include "typing/typingscreen.h"

#include <initializer_list>

void CreateWindows() {
    backgroundWindow = new BackgroundWindow;
    testMenu = new TestMenu;
    typingScreen = new TypingScreen;
    accuracyGraph = new AccuracyGraph;
    speedGraph = new SpeedGraph;
    practiceOrGradedDialog = new PracticeOrGradedDialog;
}

void DestroyWindows() {
    // A window still up (the program was ended from inside it) is hidden first: deleting a
    // window that holds the focus would report the focus change to the window half destroyed.
    const std::initializer_list<QWidget*> windows = {
        practiceOrGradedDialog, speedGraph, accuracyGraph,
        typingScreen,           testMenu,   backgroundWindow};
    for (QWidget* window : windows)
        if (window) window->hide();
    delete practiceOrGradedDialog;
    delete speedGraph;
    delete accuracyGraph;
    delete typingScreen;
    delete testMenu;
    delete backgroundWindow;
    practiceOrGradedDialog = nullptr;
    speedGraph = nullptr;
    accuracyGraph = nullptr;
    typingScreen = nullptr;
    testMenu = nullptr;
    backgroundWindow = nullptr;
}
