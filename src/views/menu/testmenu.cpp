#include "views/menu/testmenu.h"

#include "core/codepage.h"
#include "core/edition.h"
#include "core/menurules.h"
#include "core/session.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/coursefiles.h"
#include "storage/dictationfiles.h"
#include "storage/studentfiles.h"
#include "storage/testfile.h"
#include "storage/testinfofile.h"
#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/graphloop.h"
#include "views/graphs/speedgraph.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/filepicture.h"
#include "views/widgets/hints.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <optional>
#include <utility>

namespace {
using Choice = PracticeOrGradedDialog::Choice;

const QRect InfoFill(91, 33, 528, 403); // the olive inside of the information area

QFont fixedsysFont() {
    // "fixedsys" 10 points: a fixed-pitch font whose characters fit 8 x 16 cells.
    QFont f = pixelFont("fixedsys", 13);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// Text with the olive background, its top left corner at (x, y), as the window's canvas
// writes it.
void textOut(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), colors::Olive);
    painter.drawText(x, y + metrics.ascent(), text);
}

QColor colourOf(InfoColour colour) {
    switch (colour) {
    case InfoColour::Black:
        return colors::Black;
    case InfoColour::Navy:
        return colors::Navy;
    case InfoColour::Maroon:
        return colors::Maroon;
    case InfoColour::Yellow:
        return colors::Yellow;
    }
    return colors::Black;
}

// The information area of the menu window: characters on the 8 x 16 grid.
class CanvasPainter : public InfoPainter {
  public:
    explicit CanvasPainter(QPainter& painter) : painter_(painter) {}
    void setColour(InfoColour colour) override { painter_.setPen(colourOf(colour)); }
    void drawChar(int x, int y, std::uint8_t character) override {
        const QRect cell(x, y, InfoCellWidth, InfoCellHeight);
        painter_.fillRect(cell, colors::Olive);
        painter_.drawText(cell, Qt::AlignCenter,
                          toQString(std::string(1, static_cast<char>(character))));
    }
    void drawCells(int x, int y, const std::string& text) {
        for (const char c : text) {
            drawChar(x, y, static_cast<std::uint8_t>(c));
            x += InfoCellWidth;
        }
    }

  private:
    QPainter& painter_;
};
} // namespace

TestMenu::TestMenu(Surface& surface, Session& session, PracticeOrGradedDialog& choice,
                   TypingScreen& typing, GraphWindows graphs)
    : View(surface, "Okno"), session_(session), choice_(choice), typing_(typing), graphs_(graphs) {
    typing_.onTestOpen = [this](bool open) {
        headerLine_->setText(open ? " Psaní testů                  Uživatel: " +
                                        toQString(session_.student.name)
                                  : QString(MenuHeaderSelect));
    };
    setBackground(this, colors::Silver);
    createWidgets();
}

void TestMenu::createWidgets() {
    descriptionsShown_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QColor listColor = CourseEdition == 2 ? colors::Purple : colors::Maroon;
    resize(MenuSize);

    testList_ = new QListWidget(this);
    testList_->setGeometry(2, 32, 85, 430);
    // The narrow face: in the regular substitute for the list's bitmap font the third mark
    // and the "+" of "Test  10  ×××+" would run under the cover at 71 px.
    testList_->setFont(pixelFont("Liberation Sans Narrow", 12));
    setBackground(testList_, listColor);
    setTextColor(testList_, colors::Yellow);
    testList_->setFrameStyle(QFrame::NoFrame);
    testList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testList_->setUniformItemSizes(true);
    for (int test = FirstTest; test <= LastTest; ++test) {
        auto* item = new QListWidgetItem(toQString(testListName(test)));
        item->setSizeHint(QSize(81, 14));
        testList_->addItem(item);
    }
    testList_->installEventFilter(this);
    connect(testList_, &QListWidget::currentRowChanged, this, &TestMenu::followSelection);
    connect(testList_, &QListWidget::doubleClicked, this, &TestMenu::startOnDoubleClick);

    listEdgeCover_ = new Panel(this, 71, 0, 18, 457, colors::Silver, Bevel::None);
    // The header stays whole above the cover of the list's edge.
    headerLine_ = new Panel(this, 0, 0, 640, 20, listColor, Bevel::None);
    headerLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerLine_->setFont(pixelFont("MS Sans Serif", 11, true));
    setTextColor(headerLine_, colors::White);
    headerLine_->setText(MenuHeaderSelect);

    keyboardPanel_ = new Panel(this, 72, 32, 559, 433, colors::Silver, Bevel::None);
    keyboardPicture_ = new FilePicture(keyboardPanel_, keyboardPicturePath());
    keyboardPicture_->setGeometry(8, 11, 545, 383);
    keyboardCloseHint_ = new AutoLabel(keyboardPanel_, 214, 403, CloseKeyboardHint);
    keyboardCloseHint_->setFont(pixelFont("MS Sans Serif", 12, true));
    setTextColor(keyboardCloseHint_, colors::Blue);
    keyboardCloseHint_->adjustSize();
    keyboardPanel_->hide();

    refusalNotice_ = new Panel(this, 191, 144, 337, 81, colors::Purple, Bevel::Raised);
    refusalNotice_->setLineWidth(2);
    refusalNotice_->setFont(pixelFont("MS Sans Serif", 16));
    setTextColor(refusalNotice_, colors::Yellow);
    refusalNotice_->setText(LessonMissing);
    refusalNotice_->hide();

    helpLine_ = new AutoLabel(this, 120, 451);
    helpLine_->setFont(pixelFont("MS Sans Serif", 11, true));
    setTextColor(helpLine_, colors::Blue);
    helpLine_->setCaption(KeyboardHint +
                          QString("    Alt K - konec výběru     Enter - start testu"));
    studentHeaderLabel_ = new AutoLabel(this, 8, 256);
    studentHeaderLabel_->hide();

    noticeTimer_ = new QTimer(this);
    noticeTimer_->setInterval(1000);
    connect(noticeTimer_, &QTimer::timeout, this, &TestMenu::onNoticeTick);

    if (!keyboardPicture_->readable()) reportUnreadableKeyboardPicture();

    session_.test = 1;
    selection_ = 0;
    selectQuietly(selection_);
    // Without the file the menu works on, with empty titles and no descriptions.
    info_ = loadTestInfo().value_or(TestInfo());
    QApplication::restoreOverrideCursor();
    firstActivation_ = true;
    nameWidgets();
}

void TestMenu::nameWidgets() {
    // Window tests find the widgets by these names.
    setObjectNames({
        {headerLine_, "headerLine"},
        {testList_, "testList"},
        {listEdgeCover_, "listEdgeCover"},
        {keyboardPanel_, "keyboardPanel"},
        {keyboardPicture_, "keyboardPicture"},
        {keyboardCloseHint_, "keyboardCloseHint"},
        {refusalNotice_, "refusalNotice"},
        {helpLine_, "helpLine"},
        {studentHeaderLabel_, "studentHeaderLabel"},
        {noticeTimer_, "noticeTimer"},
    });
}

QPoint TestMenu::placeOn(QSize surface) const {
    return centredOn(surface, size());
}

void TestMenu::showEvent(QShowEvent* event) {
    View::showEvent(event);
    // Without a window manager a window is never activated by itself, so the first
    // activation runs from the first showing, once the event loop runs.
    if (firstActivation_) QTimer::singleShot(0, this, &TestMenu::loadStudent);
}

void TestMenu::loadStudent() {
    if (!firstActivation_) return;
    const LoadResult loaded = loadStudentFiles(session_);
    // The menu counts as activated once the load is over, so nothing is reported twice.
    firstActivation_ = false;
    if (loaded != LoadResult::Loaded) {
        endProgram(1);
        return;
    }
    studentHeaderLabel_->setCaption(toQString(session_.student.header));
    refreshTestList();
    selectQuietly(selection_);
    noticeTicks_ = 0;
    helpLine_->setCaption(KeyboardHint +
                          QString("    Alt K - konec výběru     Enter - výběr psaní testu "));
    testList_->setFocus();
    drawInfoPanel();
}

void TestMenu::refreshTestList() {
    for (int test = FirstTest; test <= LastTest; ++test)
        testList_->item(test - ListOffset)
            ->setText(toQString(testListLine(test, session_.student.writeCount[test])));
}

void TestMenu::selectQuietly(int row) {
    const QSignalBlocker quiet(testList_);
    testList_->setCurrentRow(row);
}

int TestMenu::highlightedTest() const {
    return testList_->currentRow() + ListOffset;
}

bool TestMenu::pictureShown() const {
    return !keyboardPanel_->isHidden();
}

void TestMenu::followSelection() {
    // The selection is frozen while the keyboard picture is shown.
    if (pictureShown()) {
        selectQuietly(selection_);
        return;
    }
    selection_ = testList_->currentRow();
    drawInfoPanel();
}

void TestMenu::startOnDoubleClick() {
    if (!pictureShown()) startSelectedTest(true);
}

bool TestMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == testList_ && event->type() == QEvent::KeyPress)
        return handleListKey(static_cast<QKeyEvent*>(event));
    return View::eventFilter(watched, event);
}

bool TestMenu::handleListKey(const QKeyEvent* event) {
    const ShiftState shift = shiftStateOf(event->modifiers());
    const int key = event->key();
    if (shift == Modifier::Alt) {
        if (key == Qt::Key_D) keyboardPanel_->show();
        if (key == Qt::Key_K) accept();
        if (key == Qt::Key_P && !pictureShown()) showGraphs(Graph::Accuracy);
        if (key == Qt::Key_R && !pictureShown()) showGraphs(Graph::Speed);
        return true;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The list moves and FollowSelection follows it; over the keyboard picture the
        // highlight stays on the selected test.
        return pictureShown();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter gives the character 13 only without Alt and Ctrl.
        if (!(shift & (Modifier::Alt | Modifier::Ctrl)) && !pictureShown())
            startSelectedTest(false);
        return true;
    case Qt::Key_Space:
        if (pictureShown()) {
            keyboardPanel_->hide();
            selectQuietly(selection_);
            followSelection();
        }
        return true;
    default:
        // No other key has a function, not even the list's search by first letter.
        return true;
    }
}

void TestMenu::keyPressEvent(QKeyEvent* event) {
    // Escape and the dialog's other default keys do nothing here.
    event->accept();
}

void TestMenu::showNotice(const QString& text) {
    refusalNotice_->setText(text);
    refusalNotice_->show();
    // A refusal while the notice is shown replaces its text; the count goes on.
    if (!noticeTimer_->isActive()) noticeTimer_->start();
}

void TestMenu::onNoticeTick() {
    if (++noticeTicks_ < 2) return;
    refusalNotice_->hide();
    noticeTimer_->stop();
    noticeTicks_ = 0;
    testList_->setFocus();
}

void TestMenu::startSelectedTest(bool doubleClick) {
    const int test = highlightedTest();
    session_.test = test;
    const QString refusal = testRefusal(test, doubleClick, session_.student);
    if (!refusal.isEmpty()) {
        showNotice(refusal);
        return;
    }

    helpLine_->hide();
    const std::optional<Choice> choice =
        choice_.run(gradedRunAllowed(session_.student.writeCount[test]));
    if (!choice) return;
    helpLine_->show();
    if (*choice == Choice::Back) return;
    session_.practice = *choice == Choice::Practice;
    if (!testFileExists(test)) return;

    typing_.prepare(HasDictation && audioDeviceAvailable() ? findDictationRecording(test)
                                                           : QString(),
                    session_.settings.templateVisible);
    hidePointer();
    const bool closed = typing_.runModal();
    showPointer();
    if (!closed) return;

    // A stored graded result adds a mark; the test just written stays highlighted.
    refreshTestList();
    selectQuietly(selection_);
    drawInfoPanel();
}

void TestMenu::showGraphs(Graph first) {
    runGraphLoop(graphs_, first, bestResultMarker(highlightedTest()));
}

void TestMenu::drawInfoPanel() {
    update();
}

void TestMenu::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter painter(this);
    // The rounded rectangle from (90, 32) to (620, 447), then its olive inside.
    painter.setPen(colors::Black);
    painter.setBrush(colors::Olive);
    painter.drawRoundedRect(QRectF(90.5, 32.5, 529, 414), 5, 5);
    painter.fillRect(InfoFill, colors::Olive);

    const int test = highlightedTest();
    CanvasPainter canvas(painter);
    painter.setFont(fixedsysFont());
    painter.setPen(colors::Lime);
    canvas.drawCells(110, 43, toCp1250(infoCaption(test)));

    // "Times New Roman" bold 16 points: 21 pixels.
    painter.setFont(pixelFont("Times New Roman", 21, true));
    painter.setPen(colors::Aqua);
    textOut(painter, 300, 38, toQString(info_.title(test)));
    if (const QString note = infoNote(test); !note.isEmpty()) textOut(painter, 425, 38, note);

    painter.setFont(fixedsysFont());
    painter.setPen(colors::Black);
    if (descriptionsShown_) {
        describedTest_ = test;
        info_.draw(static_cast<std::uint8_t>(test), canvas);
    }
}

void TestMenu::done(int result) {
    releaseCourseFiles();
    View::done(result);
}

void TestMenu::releaseCourseFiles() {
    info_.releaseDescriptions();
    descriptionsShown_ = false;
    restoreLessonFile(session_.location);
}
