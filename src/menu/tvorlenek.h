// The test menu: the list of the edition's tests with one mark per graded result, the
// information area with the highlighted test's title and description, the keyboard
// picture, the refusal notice, and the keys that start a test, show the graphs or end
// the program.
#pragma once

#include <QDialog>

class AutoLabel;
class Panel;
class QLabel;
class QListWidget;
class QTimer;

class Tvorlenek : public QDialog {
  public:
    Tvorlenek();

    Panel* Panel1;         // header line; the typing screen writes it too
    QListWidget* ListBox1; // the tests; holds the keyboard focus
    Panel* Panelkryt;      // covers the right edge of the list
    Panel* panelkll;       // keyboard picture panel
    QLabel* klavesnicev;
    AutoLabel* popiska;
    Panel* hlas;        // refusal notice
    AutoLabel* popism1; // help line
    AutoLabel* Label1;  // hidden, holds the student header
    QTimer* hlascas;    // hides the notice after two ticks

    void RefreshTestList();
    void hlascasTimer();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void ListBox1Click();
    bool ListBox1KeyDown(const QKeyEvent* event);
    void ListBox1DblClick();
    void StartSelectedTest(bool doubleClick);
    void ShowNotice(const QString& text);
    void ShowGraphs(int firstView);
    void DrawInfoPanel();
    // Selects a row without running ListBox1Click.
    void SelectQuietly(int row);
    bool PictureShown() const;
};

inline const char* const MenuHeaderSelect =
    " Výběr psaní testů                                       INFORMACE O TESTU";
