// The typing screen: one run of a test, from the start panel to the evaluation.
#pragma once

#include <QDialog>

class TForm1 : public QDialog {
  public:
    TForm1();
};
