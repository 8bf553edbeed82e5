#include "graphs/graphloop.h"

#include "graphs/graphwindow.h"
#include "platform/process.h"

void RunGraphLoop(GraphWindow& accuracyGraph, GraphWindow& speedGraph) {
    for (;;) {
        GraphWindow* window = nullptr;
        if (GraphView == 1) window = &accuracyGraph;
        if (GraphView == 2) window = &speedGraph;
        // A window still up when its loop returns was never answered: the program is ending.
        if (!window || !RunModal(window)) break;
    }
}

void ResetGraphs() {
    GraphView = 0;
    GraphTestNumber = FirstTest;
}
