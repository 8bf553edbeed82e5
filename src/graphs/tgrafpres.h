// The accuracy graph: the accuracy mark against the error percentage, with the student's
// result marked in red.
#pragma once

#include "graphs/graphwindow.h"

class Tgrafpres : public GraphWindow {
  public:
    Tgrafpres();

  protected:
    void drawXAxis(QPainter& p) override;
    QPoint markerCorner() const override;
};
