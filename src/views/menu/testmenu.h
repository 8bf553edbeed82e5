// The test menu: the list of the edition's tests with one mark per graded result, the
// information area with the highlighted test's title and description, the keyboard
// picture, the refusal notice, and the keys that start a test, show the graphs or end
// the program.
#pragma once

#include "core/testinfo.h"
#include "views/graphs/graphloop.h"
#include "views/surface/view.h"

#include <cstdint>

struct Session;
class PracticeOrGradedDialog;
class TypingScreen;
class AutoLabel;
class FilePicture;
class Panel;
class QLabel;
class QListWidget;
class QTimer;

class TestMenu : public View {
  public:
    TestMenu(Surface& surface, Session& session, PracticeOrGradedDialog& choice,
             TypingScreen& typing, GraphWindows graphs);

    // A tick of the notice timer.
    void onNoticeTick();

    // Remembered list index; changed only by a selection change while the keyboard picture
    // is hidden.
    int selection() const { return selection_; }
    // Until the first activation has loaded the student.
    bool firstActivationPending() const { return firstActivation_; }
    // Ticks of the notice timer since the notice appeared.
    int noticeTicks() const { return noticeTicks_; }
    // Descriptions are drawn only from the menu's creation until it closes.
    bool descriptionsShown() const { return descriptionsShown_; }
    const TestInfo& testInfo() const { return info_; }
    // The test whose description was drawn last.
    int describedTest() const { return describedTest_; }

  protected:
    QPoint placeOn(QSize surface) const override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void createWidgets();
    void nameWidgets();
    void refreshTestList();
    // The first activation: loads the student and marks the list.
    void loadStudent();
    void releaseCourseFiles();
    void followSelection();
    bool handleListKey(const QKeyEvent* event);
    void startOnDoubleClick();
    void startSelectedTest(bool doubleClick);
    void showNotice(const QString& text);
    void showGraphs(Graph first);
    void drawInfoPanel();
    // Selects a row without running FollowSelection.
    void selectQuietly(int row);
    bool pictureShown() const;
    // The test of the list's current row.
    int highlightedTest() const;

    Session& session_;
    PracticeOrGradedDialog& choice_;
    TypingScreen& typing_;
    GraphWindows graphs_;
    TestInfo info_;
    int selection_ = 0;
    bool firstActivation_ = true;
    bool descriptionsShown_ = false;
    int noticeTicks_ = 0;
    int describedTest_ = 0;

    Panel* headerLine_;     // names the student while a test is open
    QListWidget* testList_; // holds the keyboard focus
    Panel* listEdgeCover_;  // covers the right edge of the list
    Panel* keyboardPanel_;  // the keyboard picture, over the information area
    FilePicture* keyboardPicture_;
    AutoLabel* keyboardCloseHint_;
    Panel* refusalNotice_;          // why the highlighted test may not be written
    AutoLabel* helpLine_;           // the menu's keys
    AutoLabel* studentHeaderLabel_; // hidden, holds the student header
    QTimer* noticeTimer_;           // hides the notice after two ticks
};

inline const char* const MenuHeaderSelect =
    " Výběr psaní testů                                       INFORMACE O TESTU";
