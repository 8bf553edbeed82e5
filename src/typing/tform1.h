// The typing screen: one run of a test, from the start panel to the evaluation.
#pragma once

#include <QDialog>

class QLabel;

// Set by the test menu before each showing: the activation then places the window.
inline bool PlaceTypingScreen = false;

class TForm1 : public QDialog {
  public:
    TForm1();

    QLabel* predloha; // the template line; shown only when the settings say so
};
