#include "app/windows.h"

#include "app/tpodklad.h"
#include "graphs/tgrafpres.h"
#include "graphs/tgrafrych.h"
#include "menu/practiceorgradeddialog.h"
#include "menu/testmenu.h"
#include "typing/typingscreen.h"

#include <initializer_list>

void CreateWindows() {
    podklad = new Tpodklad;
    testMenu = new TestMenu;
    typingScreen = new TypingScreen;
    grafpres = new Tgrafpres;
    grafrych = new Tgrafrych;
    practiceOrGradedDialog = new PracticeOrGradedDialog;
}

void DestroyWindows() {
    // A window still up (the program was ended from inside it) is hidden first: deleting a
    // window that holds the focus would report the focus change to the window half destroyed.
    const std::initializer_list<QWidget*> windows = {practiceOrGradedDialog, grafrych, grafpres,
                                                     typingScreen,           testMenu, podklad};
    for (QWidget* window : windows)
        if (window) window->hide();
    delete practiceOrGradedDialog;
    delete grafrych;
    delete grafpres;
    delete typingScreen;
    delete testMenu;
    delete podklad;
    practiceOrGradedDialog = nullptr;
    grafrych = nullptr;
    grafpres = nullptr;
    typingScreen = nullptr;
    testMenu = nullptr;
    podklad = nullptr;
}
