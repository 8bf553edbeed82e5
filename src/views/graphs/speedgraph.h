// The speed graph: the speed mark against the net keystrokes per minute, scaled to the
// thresholds of the test selected in the menu, with the student's result marked in red.
#pragma once

#include "views/graphs/graphwindow.h"

class SpeedGraph : public GraphWindow {
  public:
    explicit SpeedGraph(Surface& surface);

  protected:
    void drawXAxis(QPainter& p) override;
    QPoint markerCorner() const override;
};
