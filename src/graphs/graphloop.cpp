#include "graphs/graphloop.h"

#include "app/windows.h"
#include "graphs/tgrafpres.h"
#include "graphs/tgrafrych.h"

void RunGraphLoop() {
    for (;;) {
        if (GraphView == 1)
            grafpres->exec();
        else if (GraphView == 2)
            grafrych->exec();
        else
            break;
    }
}

void ResetGraphs() {
    GraphView = 0;
    GraphTestNumber = FirstTest;
}
