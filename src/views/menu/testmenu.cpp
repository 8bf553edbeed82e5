#include "views/menu/testmenu.h"

#include "core/codepage.h"
#include "core/edition.h"
#include "core/menurules.h"
#include "core/session.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/dictationfiles.h"
#include "storage/studentfiles.h"
#include "storage/testfile.h"
#include "storage/testinfofile.h"
#include "views/choice/practiceorgradeddialog.h"
#include "views/graphs/accuracygraph.h"
#include "views/graphs/graphloop.h"
#include "views/graphs/speedgraph.h"
#include "views/typing/dictation.h"
#include "views/typing/typingscreen.h"
#include "views/widgets/filepicture.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {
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
        headerLine->setText(open ? " Psaní testů                  Uživatel: " +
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

    testList = new QListWidget(this);
    testList->setGeometry(2, 32, 85, 430);
    // The narrow face: in the regular substitute for the list's bitmap font the third mark
    // and the "+" of "Test  10  ×××+" would run under the cover at 71 px.
    testList->setFont(pixelFont("Liberation Sans Narrow", 12));
    setBackground(testList, listColor);
    setTextColor(testList, colors::Yellow);
    testList->setFrameStyle(QFrame::NoFrame);
    testList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    testList->setUniformItemSizes(true);
    for (int test = FirstTest; test <= LastTest; ++test) {
        auto* item = new QListWidgetItem(toQString(test < 10 ? "Test    " : "Test  ") +
                                         QString::number(test));
        item->setSizeHint(QSize(81, 14));
        testList->addItem(item);
    }
    testList->installEventFilter(this);
    connect(testList, &QListWidget::currentRowChanged, this, &TestMenu::followSelection);
    connect(testList, &QListWidget::doubleClicked, this, &TestMenu::startOnDoubleClick);

    listEdgeCover = new Panel(this, 71, 0, 18, 457, colors::Silver, Bevel::None);
    // The header stays whole above the cover of the list's edge.
    headerLine = new Panel(this, 0, 0, 640, 20, listColor, Bevel::None);
    headerLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerLine->setFont(pixelFont("MS Sans Serif", 11, true));
    setTextColor(headerLine, colors::White);
    headerLine->setText(MenuHeaderSelect);

    keyboardPanel = new Panel(this, 72, 32, 559, 433, colors::Silver, Bevel::None);
    const std::string pictureFile = "obrklav.BMP";
    keyboardPicture = new FilePicture(keyboardPanel, existingHostPath(pictureFile));
    keyboardPicture->setGeometry(8, 11, 545, 383);
    keyboardCloseHint = new AutoLabel(keyboardPanel, 214, 403, "mezerník - zavření okna");
    keyboardCloseHint->setFont(pixelFont("MS Sans Serif", 12, true));
    setTextColor(keyboardCloseHint, colors::Blue);
    keyboardCloseHint->adjustSize();
    keyboardPanel->hide();

    refusalNotice = new Panel(this, 191, 144, 337, 81, colors::Purple, Bevel::Raised);
    refusalNotice->setLineWidth(2);
    refusalNotice->setFont(pixelFont("MS Sans Serif", 16));
    setTextColor(refusalNotice, colors::Yellow);
    refusalNotice->setText("Nebyla napsána předchozí lekce!");
    refusalNotice->hide();

    helpLine = new AutoLabel(this, 120, 451);
    helpLine->setFont(pixelFont("MS Sans Serif", 11, true));
    setTextColor(helpLine, colors::Blue);
    helpLine->setCaption("Alt D - klávesnice    Alt K - konec výběru     Enter - start testu");
    studentHeaderLabel = new AutoLabel(this, 8, 256);
    studentHeaderLabel->hide();

    noticeTimer = new QTimer(this);
    noticeTimer->setInterval(1000);
    connect(noticeTimer, &QTimer::timeout, this, &TestMenu::onNoticeTick);

    if (!keyboardPicture->readable())
        showMessage(
            QStringLiteral("Obrázek klávesnice %1 nelze načíst.").arg(hostPath(pictureFile)),
            QStringLiteral("Hlášení"), MessageIcon::Warning);

    session_.test = 1;
    selection_ = 0;
    selectQuietly(selection_);
    // Without the file the menu works on, with empty titles and no descriptions.
    info_ = loadTestInfo().value_or(TestInfo());
    QApplication::restoreOverrideCursor();
    firstActivation_ = true;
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
    studentHeaderLabel->setCaption(toQString(session_.student.header));
    refreshTestList();
    selectQuietly(selection_);
    noticeTicks_ = 0;
    helpLine->setCaption(
        "Alt D - klávesnice    Alt K - konec výběru     Enter - výběr psaní testu ");
    testList->setFocus();
    drawInfoPanel();
}

void TestMenu::refreshTestList() {
    for (int test = FirstTest; test <= LastTest; ++test)
        testList->item(test - ListOffset)
            ->setText(toQString(testListLine(test, session_.student.writeCount[test])));
}

void TestMenu::selectQuietly(int row) {
    const QSignalBlocker quiet(testList);
    testList->setCurrentRow(row);
}

bool TestMenu::pictureShown() const {
    return !keyboardPanel->isHidden();
}

void TestMenu::followSelection() {
    // The selection is frozen while the keyboard picture is shown.
    if (pictureShown()) {
        selectQuietly(selection_);
        return;
    }
    selection_ = testList->currentRow();
    drawInfoPanel();
}

void TestMenu::startOnDoubleClick() {
    if (!pictureShown()) startSelectedTest(true);
}

bool TestMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == testList && event->type() == QEvent::KeyPress)
        return handleListKey(static_cast<QKeyEvent*>(event));
    return View::eventFilter(watched, event);
}

bool TestMenu::handleListKey(const QKeyEvent* event) {
    const ShiftState shift = shiftStateOf(event->modifiers());
    const int key = event->key();
    if (shift == Modifier::Alt) {
        if (key == Qt::Key_D) keyboardPanel->show();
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
            keyboardPanel->hide();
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
    refusalNotice->setText(text);
    refusalNotice->show();
    // A refusal while the notice is shown replaces its text; the count goes on.
    if (!noticeTimer->isActive()) noticeTimer->start();
}

void TestMenu::onNoticeTick() {
    if (++noticeTicks_ < 2) return;
    refusalNotice->hide();
    noticeTimer->stop();
    noticeTicks_ = 0;
    testList->setFocus();
}

void TestMenu::startSelectedTest(bool doubleClick) {
    const int test = testList->currentRow() + ListOffset;
    session_.test = test;
    const QString refusal = testRefusal(test, doubleClick, session_.student);
    if (!refusal.isEmpty()) {
        showNotice(refusal);
        return;
    }

    helpLine->hide();
    PracticeOrGradedDialog* choice = &choice_;
    // More than three results, which this program never stores, lock the graded run too.
    choice->gradedButton->setEnabled(session_.student.writeCount[test] < 3);
    if (!choice->runModal()) return;
    helpLine->show();
    if (choice->choice() == PracticeOrGradedDialog::Choice::Back) return;
    session_.practice = choice->choice() == PracticeOrGradedDialog::Choice::Practice;
    if (!fileExists(testFileName(test))) return;

    TypingScreen* typing = &typing_;
    if (HasDictation)
        typing->dictation.useRecording(audioDeviceAvailable() ? findDictationRecording(test)
                                                              : QString());
    typing->templateLine->setVisible(session_.settings.templateVisible);
    hidePointer();
    const bool closed = typing->runModal();
    showPointer();
    if (!closed) return;

    // A stored graded result adds a mark; the test just written stays highlighted.
    refreshTestList();
    selectQuietly(selection_);
    drawInfoPanel();
}

void TestMenu::showGraphs(Graph first) {
    runGraphLoop(graphs_, first, bestResultMarker(testList->currentRow() + ListOffset));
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

    const int test = testList->currentRow() + ListOffset;
    CanvasPainter canvas(painter);
    painter.setFont(fixedsysFont());
    painter.setPen(colors::Lime);
    canvas.drawCells(110, 43,
                     toCp1250(CourseEdition == 1 && test <= 9
                                  ? QStringLiteral(" Procvičované klávesy: ")
                                  : QStringLiteral(" Nácvik rychlosti: min.")));

    // "Times New Roman" bold 16 points: 21 pixels.
    painter.setFont(pixelFont("Times New Roman", 21, true));
    painter.setPen(colors::Aqua);
    textOut(painter, 300, 38, toQString(info_.title(test)));
    if (CourseEdition == 1 && test == 5) textOut(painter, 425, 38, "HORNÍ ZNAKY");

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
