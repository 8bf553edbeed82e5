// The choice between writing a test for practice and for a mark.
#pragma once

#include <QDialog>

class Tvybod : public QDialog {
  public:
    Tvybod();
};
