// The graph loop: the accuracy and speed graphs are shown one after the other, each
// window deciding with its keys which graph comes next.
#pragma once

#include "core/evaluation.h"
#include "views/graphs/graphwindow.h"

class AccuracyGraph;
class SpeedGraph;

struct GraphWindows {
    AccuracyGraph* accuracy;
    SpeedGraph* speed;
};

// The menu's graphs show the rules with the best result marked.
GraphMarker bestResultMarker(int testNumber);
// After a run the graphs mark its result.
GraphMarker resultMarker(const Evaluation& e);

// Shows the graphs with the marker, starting with `first`, modally, until a window ends
// the loop.
void runGraphLoop(const GraphWindows& windows, Graph first, const GraphMarker& marker);
