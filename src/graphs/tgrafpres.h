// The accuracy graph window.
#pragma once

#include <QDialog>

class Tgrafpres : public QDialog {
  public:
    Tgrafpres();
};
