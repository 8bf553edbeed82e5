// The speed graph window.
#pragma once

#include <QDialog>

class Tgrafrych : public QDialog {
  public:
    Tgrafrych();
};
