// The graph loop: the accuracy and speed graphs are shown one after the other, each
// window deciding with its keys which graph comes next.
#pragma once

#include "core/edition.h"

#include <cstdint>

// Which graph the loop shows next: 0 none (the loop ends), 1 accuracy, 2 speed.
inline std::uint8_t GraphView = 0;
// The test whose thresholds the speed graph shows: the test selected in the menu list.
inline int GraphTestNumber = FirstTest;

class GraphWindow;

// Shows the graph that GraphView names, modally, until GraphView is 0.
void RunGraphLoop(GraphWindow& accuracyGraph, GraphWindow& speedGraph);

void ResetGraphs();
