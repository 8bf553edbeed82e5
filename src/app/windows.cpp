#include "app/windows.h"

#include "app/tpodklad.h"
#include "graphs/tgrafpres.h"
#include "graphs/tgrafrych.h"
#include "menu/tvorlenek.h"
#include "menu/tvybod.h"
#include "typing/tform1.h"

void CreateWindows() {
    podklad = new Tpodklad;
    vorlenek = new Tvorlenek;
    Form1 = new TForm1;
    grafpres = new Tgrafpres;
    grafrych = new Tgrafrych;
    vybod = new Tvybod;
}

void DestroyWindows() {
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
