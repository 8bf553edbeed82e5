#include "graphs/graphloop.h"

#include "app/windows.h"
#include "graphs/tgrafpres.h"
#include "graphs/tgrafrych.h"
#include "platform/process.h"

void RunGraphLoop() {
    for (;;) {
        GraphWindow* window = nullptr;
        if (GraphView == 1) window = grafpres;
        if (GraphView == 2) window = grafrych;
        // A window still up when its loop returns was never answered: the program is ending.
        if (!window || !RunModal(window)) break;
    }
}

void ResetGraphs() {
    GraphView = 0;
    GraphTestNumber = FirstTest;
}
