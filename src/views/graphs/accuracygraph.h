// The accuracy graph: the accuracy mark against the error percentage, with the student's
// result marked in red.
#pragma once

#include "views/graphs/graphwindow.h"

class AccuracyGraph : public GraphWindow {
  public:
    explicit AccuracyGraph(Surface& surface);

  protected:
    void drawXAxis(QPainter& p) override;
    QPoint markerCorner() const override;
};
