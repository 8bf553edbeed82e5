// The test menu: the list of the edition's tests with one mark per graded result, the
// information area, and the keys that start a test or end the program.
#pragma once

#include <QDialog>

class AutoLabel;
class Panel;
class QListWidget;

class Tvorlenek : public QDialog {
  public:
    Tvorlenek();

    Panel* Panel1; // header line
    QListWidget* ListBox1;
    AutoLabel* popism1; // help line
    AutoLabel* Label1;  // hidden, holds the student header

    void RefreshTestList();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

  private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    bool MenuFirstActivation = true;
};

inline const char* const MenuHeaderSelect =
    " Výběr psaní testů                                       INFORMACE O TESTU";
