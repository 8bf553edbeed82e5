// The test menu: the list of the edition's tests with one mark per graded result, the
// information area with the highlighted test's title and description, the keyboard
// picture, the refusal notice, and the keys that start a test, show the graphs or end
// the program.
#pragma once

#include "graphs/graphwindow.h"

#include <QDialog>

class AutoLabel;
class Panel;
class QLabel;
class QListWidget;
class QTimer;

class TestMenu : public QDialog {
  public:
    TestMenu();

    Panel* headerLine;     // the typing screen writes it too
    QListWidget* testList; // holds the keyboard focus
    Panel* listEdgeCover;  // covers the right edge of the list
    Panel* keyboardPanel;  // the keyboard picture, over the information area
    QLabel* keyboardPicture;
    AutoLabel* keyboardCloseHint;
    Panel* refusalNotice;          // why the highlighted test may not be written
    AutoLabel* helpLine;           // the menu's keys
    AutoLabel* studentHeaderLabel; // hidden, holds the student header
    QTimer* noticeTimer;           // hides the notice after two ticks

    void RefreshTestList();
    void OnNoticeTick();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void CreateWidgets();
    // The first activation: loads the student and marks the list.
    void LoadStudent();
    void ReleaseCourseFiles();
    void FollowSelection();
    bool HandleListKey(const QKeyEvent* event);
    void StartOnDoubleClick();
    void StartSelectedTest(bool doubleClick);
    void ShowNotice(const QString& text);
    void ShowGraphs(Graph first);
    void DrawInfoPanel();
    // Selects a row without running FollowSelection.
    void SelectQuietly(int row);
    bool PictureShown() const;
};

inline const char* const MenuHeaderSelect =
    " Výběr psaní testů                                       INFORMACE O TESTU";
