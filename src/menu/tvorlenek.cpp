#include "menu/tvorlenek.h"

#include "app/edition.h"
#include "app/windows.h"
#include "evaluation/grading.h"
#include "evaluation/results.h"
#include "graphs/graphloop.h"
#include "menu/menulogic.h"
#include "menu/testinfo.h"
#include "menu/tvybod.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/look.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "storage/student.h"
#include "text/testtext.h"
#include "typing/dictation.h"
#include "typing/runstate.h"
#include "typing/typingscreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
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

// The information area of the menu window: characters on the 8 x 16 grid.
class CanvasPainter : public InfoPainter {
  public:
    explicit CanvasPainter(QPainter& painter) : painter_(painter) {}
    void setColour(const QColor& colour) override { painter_.setPen(colour); }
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

Tvorlenek::Tvorlenek() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Okno");
    SetBackground(this, Colors::Silver);
    FormCreate();
}

void Tvorlenek::FormCreate() {
    InfoPanelLive = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QColor listColor = CourseEdition == 2 ? Colors::Purple : Colors::Maroon;
    resize(640, 472);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(2, 32, 85, 430);
    // The narrow face: in the regular substitute for the list's bitmap font the third mark
    // and the "+" of "Test  10  ×××+" would run under the cover at 71 px.
    ListBox1->setFont(PixelFont("Liberation Sans Narrow", 12));
    SetBackground(ListBox1, listColor);
    SetTextColor(ListBox1, Colors::Yellow);
    ListBox1->setFrameStyle(QFrame::NoFrame);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setUniformItemSizes(true);
    for (int test = FirstTest; test <= LastTest; ++test) {
        auto* item = new QListWidgetItem(toQString(test < 10 ? "Test    " : "Test  ") +
                                         QString::number(test));
        item->setSizeHint(QSize(81, 14));
        ListBox1->addItem(item);
    }
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &Tvorlenek::ListBox1Click);
    connect(ListBox1, &QListWidget::doubleClicked, this, &Tvorlenek::ListBox1DblClick);

    Panelkryt = new Panel(this, 71, 0, 18, 457, Colors::Silver, Bevel::None);
    // The header stays whole above the cover of the list's edge.
    Panel1 = new Panel(this, 0, 0, 640, 20, listColor, Bevel::None);
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(Panel1, Colors::White);
    Panel1->setText(MenuHeaderSelect);

    panelkll = new Panel(this, 72, 32, 559, 433, Colors::Silver, Bevel::None);
    klavesnicev = new QLabel(panelkll);
    klavesnicev->setGeometry(8, 11, 545, 383);
    popiska = new AutoLabel(panelkll, 214, 403, "mezerník - zavření okna");
    popiska->setFont(PixelFont("MS Sans Serif", 12, true));
    SetTextColor(popiska, Colors::Blue);
    popiska->adjustSize();
    panelkll->hide();

    hlas = new Panel(this, 191, 144, 337, 81, Colors::Purple, Bevel::Raised);
    hlas->setLineWidth(2);
    hlas->setFont(PixelFont("MS Sans Serif", 16));
    SetTextColor(hlas, Colors::Yellow);
    hlas->setText("Nebyla napsána předchozí lekce!");
    hlas->hide();

    popism1 = new AutoLabel(this, 120, 451);
    popism1->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(popism1, Colors::Blue);
    popism1->setCaption("Alt D - klávesnice    Alt K - konec výběru     Enter - start testu");
    Label1 = new AutoLabel(this, 8, 256);
    Label1->hide();

    hlascas = new QTimer(this);
    hlascas->setInterval(1000);
    connect(hlascas, &QTimer::timeout, this, &Tvorlenek::hlascasTimer);

    const std::string pictureFile = "obrklav.BMP";
    const QPixmap picture(existingHostPath(pictureFile));
    if (picture.isNull())
        showMessage(
            QStringLiteral("Obrázek klávesnice %1 nelze načíst.").arg(hostPath(pictureFile)),
            QStringLiteral("Hlášení"), MsgIcon::Warning);
    klavesnicev->setPixmap(picture);

    TestNumber = 1;
    MenuSelection = 0;
    SelectQuietly(MenuSelection);
    // Without the file the menu works on, with empty titles and no descriptions.
    LoadTestInfo();
    BuildTestTitles();
    QApplication::restoreOverrideCursor();
    MenuFirstActivation = true;
}

void Tvorlenek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a window manager a window is never activated by itself, so the first
    // activation runs from the first showing, once the event loop runs.
    if (MenuFirstActivation) QTimer::singleShot(0, this, &Tvorlenek::FormActivate);
}

void Tvorlenek::FormActivate() {
    if (!MenuFirstActivation) return;
    SetStudentLocation(ProgramParameters);
    const LoadResult loaded = LoadStudentData();
    // The menu counts as activated once the load is over, so nothing is reported twice.
    MenuFirstActivation = false;
    if (loaded != LoadResult::Loaded) {
        EndProgram(1);
        return;
    }
    Label1->setCaption(toQString(StudentHeader));
    RefreshTestList();
    SelectQuietly(MenuSelection);
    NoticeTicks = 0;
    popism1->setCaption(
        "Alt D - klávesnice    Alt K - konec výběru     Enter - výběr psaní testu ");
    ListBox1->setFocus();
    DrawInfoPanel();
}

void Tvorlenek::RefreshTestList() {
    for (int test = FirstTest; test <= LastTest; ++test)
        ListBox1->item(test - ListOffset)->setText(toQString(TestListLine(test)));
}

void Tvorlenek::SelectQuietly(int row) {
    const QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(row);
}

bool Tvorlenek::PictureShown() const {
    return !panelkll->isHidden();
}

void Tvorlenek::ListBox1Click() {
    // The selection is frozen while the keyboard picture is shown.
    if (PictureShown()) {
        SelectQuietly(MenuSelection);
        return;
    }
    MenuSelection = ListBox1->currentRow();
    DrawInfoPanel();
}

void Tvorlenek::ListBox1DblClick() {
    if (!PictureShown()) StartSelectedTest(true);
}

bool Tvorlenek::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1 && event->type() == QEvent::KeyPress)
        return ListBox1KeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool Tvorlenek::ListBox1KeyDown(const QKeyEvent* event) {
    const unsigned shift = ShiftStateOf(event->modifiers());
    const int key = event->key();
    if (AltOnly(shift)) {
        if (key == Qt::Key_D) panelkll->show();
        if (key == Qt::Key_K) accept();
        if (key == Qt::Key_P && !PictureShown()) ShowGraphs(1);
        if (key == Qt::Key_R && !PictureShown()) ShowGraphs(2);
        return true;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The list moves and ListBox1Click follows; over the keyboard picture the
        // highlight stays on the selected test.
        return PictureShown();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter gives the character 13 only without Alt and Ctrl.
        if (!(shift & (ssAlt | ssCtrl)) && !PictureShown()) StartSelectedTest(false);
        return true;
    case Qt::Key_Space:
        if (PictureShown()) {
            panelkll->hide();
            SelectQuietly(MenuSelection);
            ListBox1Click();
        }
        return true;
    default:
        // No other key has a function, not even the list's search by first letter.
        return true;
    }
}

void Tvorlenek::keyPressEvent(QKeyEvent* event) {
    // Escape and the dialog's other default keys do nothing here.
    event->accept();
}

void Tvorlenek::ShowNotice(const QString& text) {
    hlas->setText(text);
    hlas->show();
    // A refusal while the notice is shown replaces its text; the count goes on.
    if (!hlascas->isActive()) hlascas->start();
}

void Tvorlenek::hlascasTimer() {
    if (++NoticeTicks < 2) return;
    hlas->hide();
    hlascas->stop();
    NoticeTicks = 0;
    ListBox1->setFocus();
}

void Tvorlenek::StartSelectedTest(bool doubleClick) {
    TestNumber = ListBox1->currentRow() + ListOffset;
    const QString refusal = TestRefusal(TestNumber, doubleClick);
    if (!refusal.isEmpty()) {
        ShowNotice(refusal);
        return;
    }

    popism1->hide();
    CurrentParagraph = 1;
    vybod->move(pos() + QPoint(95, 205));
    // More than three results, which this program never stores, lock the graded run too.
    vybod->Button2->setEnabled(TestWriteCount[TestNumber] < 3);
    if (!RunModal(vybod)) return;
    popism1->show();
    if (CurrentParagraph == 0) return;
    if (!fileExists(TestFileName(TestNumber))) return;

    if (HasDictation) {
        DictationRecording =
            AudioDeviceAvailable() ? FindDictationRecording(TestNumber) : QString();
        DictationAvailable = !DictationRecording.isEmpty();
    }
    typingScreen->resize(3, 3);
    PlaceTypingScreen = true;
    typingScreen->templateLine->setVisible(TemplateVisible);
    HidePointer();
    const bool closed = RunModal(typingScreen);
    ShowPointer();
    if (!closed) return;

    // A stored graded result adds a mark; the test just written stays highlighted.
    RefreshTestList();
    SelectQuietly(MenuSelection);
    DrawInfoPanel();
}

void Tvorlenek::ShowGraphs(int firstView) {
    // From the menu the graphs show the rules with the best result marked.
    ErrorPercent = 0.0;
    AccuracyMark = 1.0;
    NetSpeed = 300.0;
    SpeedMark = 1.0;
    GraphTestNumber = ListBox1->currentRow() + ListOffset;
    GraphView = static_cast<std::uint8_t>(firstView);
    RunGraphLoop();
}

void Tvorlenek::DrawInfoPanel() {
    update();
}

void Tvorlenek::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The rounded rectangle from (90, 32) to (620, 447), then its olive inside.
    painter.setPen(Colors::Black);
    painter.setBrush(Colors::Olive);
    painter.drawRoundedRect(QRectF(90.5, 32.5, 529, 414), 5, 5);
    painter.fillRect(InfoFill, Colors::Olive);

    const int test = ListBox1->currentRow() + ListOffset;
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
    textOut(painter, 300, 38, toQString(TestTitles[test]));
    if (CourseEdition == 1 && test == 5) textOut(painter, 425, 38, "HORNÍ ZNAKY");

    painter.setFont(fixedsysFont());
    painter.setPen(Colors::Black);
    if (InfoPanelLive) DrawTestInfo(static_cast<std::uint8_t>(test), canvas);
}

void Tvorlenek::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Tvorlenek::FormClose() {
    ReleaseTestInfo();
    InfoPanelLive = false;
    RestoreLessonFile();
}
