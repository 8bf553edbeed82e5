/*
 * Builds the red markers and shows the graph windows one at a time, modally, each giving its
 * marker; the key that closes a window picks the next graph or ends the loop.
 */
#include "views/graphs/graphloop.h"

#include "views/graphs/accuracygraph.h"
#include "views/graphs/speedgraph.h"

GraphMarker bestResultMarker(int testNumber) {
    // No errors at accuracy mark 1, and 300 keystrokes a minute at speed mark 1.
    return {0.0, 1.0, 300.0, 1.0, testNumber};
}

GraphMarker resultMarker(const Evaluation& e) {
    return {e.errorPercent, e.marks.accuracy, e.netSpeed, e.marks.speed, e.test};
}

void runGraphLoop(const GraphWindows& windows, Graph first, const GraphMarker& marker) {
    std::optional<Graph> next = first;
    while (next) {
        GraphWindow* window = nullptr;
        if (*next == Graph::Accuracy) window = windows.accuracy;
        if (*next == Graph::Speed) window = windows.speed;
        window->setMarker(marker);
        // A window still up when its loop returns was never answered: the program is ending.
        if (!window->runModal()) break;
        next = window->nextGraph();
    }
}
