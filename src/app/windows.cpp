#include "app/windows.h"

#include "app/tpodklad.h"
#include "graphs/tgrafpres.h"
#include "graphs/tgrafrych.h"
#include "menu/tvorlenek.h"
#include "menu/tvybod.h"
#include "typing/tform1.h"

#include <initializer_list>

void CreateWindows() {
    podklad = new Tpodklad;
    vorlenek = new Tvorlenek;
    Form1 = new TForm1;
    grafpres = new Tgrafpres;
    grafrych = new Tgrafrych;
    vybod = new Tvybod;
}

void DestroyWindows() {
    // A window still up (the program was ended from inside it) is hidden first: deleting a
    // window that holds the focus would report the focus change to the window half destroyed.
    const std::initializer_list<QWidget*> windows = {vybod, grafrych, grafpres,
                                                     Form1, vorlenek, podklad};
    for (QWidget* window : windows)
        if (window) window->hide();
    delete vybod;
    delete grafrych;
    delete grafpres;
    delete Form1;
    delete vorlenek;
    delete podklad;
    vybod = nullptr;
    grafrych = nullptr;
    grafpres = nullptr;
    Form1 = nullptr;
    vorlenek = nullptr;
    podklad = nullptr;
}
