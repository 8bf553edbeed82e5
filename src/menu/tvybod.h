// The choice between writing a test for practice and for a mark.
#pragma once

#include <QDialog>

// True for a practice run, false for a graded run.
inline bool PracticeMode = false;

class Tvybod : public QDialog {
  public:
    Tvybod();
};
