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
    QFont f = PixelFont("fixedsys", 13);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

// Text with the olive background, its top left corner at (x, y), as the window's canvas
// writes it.
void textOut(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Colors::Olive);
    painter.drawText(x, y + metrics.ascent(), text);
}

QColor colourOf(InfoColour colour) {
    switch (colour) {
    case InfoColour::Black:
        return Colors::Black;
    case InfoColour::Navy:
        return Colors::Navy;
    case InfoColour::Maroon:
        return Colors::Maroon;
    case InfoColour::Yellow:
        return Colors::Yellow;
    }
    return Colors::Black;
}

// The information area of the menu window: characters on the 8 x 16 grid.
class CanvasPainter : public InfoPainter {
  public:
    explicit CanvasPainter(QPainter& painter) : painter_(painter) {}
    void setColour(InfoColour colour) override { painter_.setPen(colourOf(colour)); }
    void drawChar(int x, int y, std::uint8_t character) override {
        const QRect cell(x, y, InfoCellWidth, InfoCellHeight);
        painter_.fillRect(cell, Colors::Olive);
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
    SetBackground(this, Colors::Silver);
    CreateWidgets();
}

void TestMenu::CreateWidgets() {
    descriptionsShown_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QColor listColor = CourseEdition == 2 ? Colors::Purple : Colors::Maroon;
    resize(MenuSize);

    testList = new QListWidget(this);
    testList->setGeometry(2, 32, 85, 430);
    // The narrow face: in the regular substitute for the list's bitmap font the third mark
    // and the "+" of "Test  10  ×××+" would run under the cover at 71 px.
    testList->setFont(PixelFont("Liberation Sans Narrow", 12));
    SetBackground(testList, listColor);
    SetTextColor(testList, Colors::Yellow);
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
    connect(testList, &QListWidget::currentRowChanged, this, &TestMenu::FollowSelection);
    connect(testList, &QListWidget::doubleClicked, this, &TestMenu::StartOnDoubleClick);

    listEdgeCover = new Panel(this, 71, 0, 18, 457, Colors::Silver, Bevel::None);
    // The header stays whole above the cover of the list's edge.
    headerLine = new Panel(this, 0, 0, 640, 20, listColor, Bevel::None);
    headerLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerLine->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(headerLine, Colors::White);
    headerLine->setText(MenuHeaderSelect);

    keyboardPanel = new Panel(this, 72, 32, 559, 433, Colors::Silver, Bevel::None);
    const std::string pictureFile = "obrklav.BMP";
    keyboardPicture = new FilePicture(keyboardPanel, existingHostPath(pictureFile));
    keyboardPicture->setGeometry(8, 11, 545, 383);
    keyboardCloseHint = new AutoLabel(keyboardPanel, 214, 403, "mezerník - zavření okna");
    keyboardCloseHint->setFont(PixelFont("MS Sans Serif", 12, true));
    SetTextColor(keyboardCloseHint, Colors::Blue);
    keyboardCloseHint->adjustSize();
    keyboardPanel->hide();

    refusalNotice = new Panel(this, 191, 144, 337, 81, Colors::Purple, Bevel::Raised);
    refusalNotice->setLineWidth(2);
    refusalNotice->setFont(PixelFont("MS Sans Serif", 16));
    SetTextColor(refusalNotice, Colors::Yellow);
    refusalNotice->setText("Nebyla napsána předchozí lekce!");
    refusalNotice->hide();

    helpLine = new AutoLabel(this, 120, 451);
    helpLine->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(helpLine, Colors::Blue);
    helpLine->setCaption("Alt D - klávesnice    Alt K - konec výběru     Enter - start testu");
    studentHeaderLabel = new AutoLabel(this, 8, 256);
    studentHeaderLabel->hide();

    noticeTimer = new QTimer(this);
    noticeTimer->setInterval(1000);
    connect(noticeTimer, &QTimer::timeout, this, &TestMenu::OnNoticeTick);

    if (!keyboardPicture->readable())
        showMessage(
            QStringLiteral("Obrázek klávesnice %1 nelze načíst.").arg(hostPath(pictureFile)),
            QStringLiteral("Hlášení"), MessageIcon::Warning);

    session_.test = 1;
    selection_ = 0;
    SelectQuietly(selection_);
    // Without the file the menu works on, with empty titles and no descriptions.
    info_ = LoadTestInfo().value_or(TestInfo());
    QApplication::restoreOverrideCursor();
    firstActivation_ = true;
}

QPoint TestMenu::placeOn(QSize surface) const {
    return CentredOn(surface, size());
}

void TestMenu::showEvent(QShowEvent* event) {
    View::showEvent(event);
    // Without a window manager a window is never activated by itself, so the first
    // activation runs from the first showing, once the event loop runs.
    if (firstActivation_) QTimer::singleShot(0, this, &TestMenu::LoadStudent);
}

void TestMenu::LoadStudent() {
    if (!firstActivation_) return;
    const LoadResult loaded = LoadStudentFiles(session_);
    // The menu counts as activated once the load is over, so nothing is reported twice.
    firstActivation_ = false;
    if (loaded != LoadResult::Loaded) {
        EndProgram(1);
        return;
    }
    studentHeaderLabel->setCaption(toQString(session_.student.header));
    RefreshTestList();
    SelectQuietly(selection_);
    noticeTicks_ = 0;
    helpLine->setCaption(
        "Alt D - klávesnice    Alt K - konec výběru     Enter - výběr psaní testu ");
    testList->setFocus();
    DrawInfoPanel();
}

void TestMenu::RefreshTestList() {
    for (int test = FirstTest; test <= LastTest; ++test)
        testList->item(test - ListOffset)
            ->setText(toQString(TestListLine(test, session_.student.writeCount[test])));
}

void TestMenu::SelectQuietly(int row) {
    const QSignalBlocker quiet(testList);
    testList->setCurrentRow(row);
}

bool TestMenu::PictureShown() const {
    return !keyboardPanel->isHidden();
}

void TestMenu::FollowSelection() {
    // The selection is frozen while the keyboard picture is shown.
    if (PictureShown()) {
        SelectQuietly(selection_);
        return;
    }
    selection_ = testList->currentRow();
    DrawInfoPanel();
}

void TestMenu::StartOnDoubleClick() {
    if (!PictureShown()) StartSelectedTest(true);
}

bool TestMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == testList && event->type() == QEvent::KeyPress)
        return HandleListKey(static_cast<QKeyEvent*>(event));
    return View::eventFilter(watched, event);
}

bool TestMenu::HandleListKey(const QKeyEvent* event) {
    const ShiftState shift = ShiftStateOf(event->modifiers());
    const int key = event->key();
    if (shift == Modifier::Alt) {
        if (key == Qt::Key_D) keyboardPanel->show();
        if (key == Qt::Key_K) accept();
        if (key == Qt::Key_P && !PictureShown()) ShowGraphs(Graph::Accuracy);
        if (key == Qt::Key_R && !PictureShown()) ShowGraphs(Graph::Speed);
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
        return PictureShown();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter gives the character 13 only without Alt and Ctrl.
        if (!(shift & (Modifier::Alt | Modifier::Ctrl)) && !PictureShown()) StartSelectedTest(false);
        return true;
    case Qt::Key_Space:
        if (PictureShown()) {
            keyboardPanel->hide();
            SelectQuietly(selection_);
            FollowSelection();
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

void TestMenu::ShowNotice(const QString& text) {
    refusalNotice->setText(text);
    refusalNotice->show();
    // A refusal while the notice is shown replaces its text; the count goes on.
    if (!noticeTimer->isActive()) noticeTimer->start();
}

void TestMenu::OnNoticeTick() {
    if (++noticeTicks_ < 2) return;
    refusalNotice->hide();
    noticeTimer->stop();
    noticeTicks_ = 0;
    testList->setFocus();
}

void TestMenu::StartSelectedTest(bool doubleClick) {
    const int test = testList->currentRow() + ListOffset;
    session_.test = test;
    const QString refusal = TestRefusal(test, doubleClick, session_.student);
    if (!refusal.isEmpty()) {
        ShowNotice(refusal);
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
    if (!fileExists(TestFileName(test))) return;

    TypingScreen* typing = &typing_;
    if (HasDictation)
        typing->dictation.useRecording(AudioDeviceAvailable() ? FindDictationRecording(test)
                                                              : QString());
    typing->templateLine->setVisible(session_.settings.templateVisible);
    HidePointer();
    const bool closed = typing->runModal();
    ShowPointer();
    if (!closed) return;

    // A stored graded result adds a mark; the test just written stays highlighted.
    RefreshTestList();
    SelectQuietly(selection_);
    DrawInfoPanel();
}

void TestMenu::ShowGraphs(Graph first) {
    RunGraphLoop(graphs_, first, BestResultMarker(testList->currentRow() + ListOffset));
}

void TestMenu::DrawInfoPanel() {
    update();
}

void TestMenu::paintEvent(QPaintEvent* event) {
    View::paintEvent(event);
    QPainter painter(this);
    // The rounded rectangle from (90, 32) to (620, 447), then its olive inside.
    painter.setPen(Colors::Black);
    painter.setBrush(Colors::Olive);
    painter.drawRoundedRect(QRectF(90.5, 32.5, 529, 414), 5, 5);
    painter.fillRect(InfoFill, Colors::Olive);

    const int test = testList->currentRow() + ListOffset;
    CanvasPainter canvas(painter);
    painter.setFont(fixedsysFont());
    painter.setPen(Colors::Lime);
    canvas.drawCells(110, 43,
                     toCp1250(CourseEdition == 1 && test <= 9
                                  ? QStringLiteral(" Procvičované klávesy: ")
                                  : QStringLiteral(" Nácvik rychlosti: min.")));

    // "Times New Roman" bold 16 points: 21 pixels.
    painter.setFont(PixelFont("Times New Roman", 21, true));
    painter.setPen(Colors::Aqua);
    textOut(painter, 300, 38, toQString(info_.title(test)));
    if (CourseEdition == 1 && test == 5) textOut(painter, 425, 38, "HORNÍ ZNAKY");

    painter.setFont(fixedsysFont());
    painter.setPen(Colors::Black);
    if (descriptionsShown_) {
        describedTest_ = test;
        info_.draw(static_cast<std::uint8_t>(test), canvas);
    }
}

void TestMenu::done(int result) {
    ReleaseCourseFiles();
    View::done(result);
}

void TestMenu::ReleaseCourseFiles() {
    info_.releaseDescriptions();
    descriptionsShown_ = false;
    RestoreLessonFile(session_.location);
}
