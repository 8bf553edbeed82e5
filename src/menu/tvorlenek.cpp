#include "menu/tvorlenek.h"

#include "app/edition.h"
#include "platform/encoding.h"
#include "platform/look.h"
#include "platform/process.h"
#include "storage/student.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace {
QString listLine(int test) {
    static const QString marks[] = {" ", QString(QChar(0xD7)), QString(2, QChar(0xD7)),
                                    QString(3, QChar(0xD7))};
    const QString prefix = test < 10 ? "Test    " : "Test  ";
    const int count = TestWriteCount[test];
    return prefix + QString::number(test) + "  " +
           (count <= 3 ? marks[count] : QString(3, QChar(0xD7)) + "+");
}
} // namespace

Tvorlenek::Tvorlenek() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Okno");
    SetBackground(this, Colors::Silver);
    FormCreate();
}

void Tvorlenek::FormCreate() {
    const QColor listColor = CourseEdition == 2 ? Colors::Purple : Colors::Maroon;
    resize(640, 472);
    Panel1 = new Panel(this, 0, 0, 640, 20, listColor, Bevel::None);
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(Panel1, Colors::White);
    Panel1->setText(MenuHeaderSelect);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(2, 32, 85, 430);
    ListBox1->setFont(PixelFont("MS Sans Serif", 12));
    SetBackground(ListBox1, listColor);
    SetTextColor(ListBox1, Colors::Yellow);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int test = FirstTest; test <= LastTest; ++test)
        ListBox1->addItem(QString(test < 10 ? "Test    %1" : "Test  %1").arg(test));
    ListBox1->setCurrentRow(0);

    popism1 = new AutoLabel(this, 120, 451,
                            "Alt D - klávesnice    Alt K - konec výběru     Enter - start testu");
    popism1->setFont(PixelFont("MS Sans Serif", 11, true));
    SetTextColor(popism1, Colors::Blue);
    Label1 = new AutoLabel(this, 8, 256);
    Label1->hide();
}

void Tvorlenek::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
    popism1->setCaption(
        "Alt D - klávesnice    Alt K - konec výběru     Enter - výběr psaní testu ");
    ListBox1->setFocus();
}

void Tvorlenek::RefreshTestList() {
    for (int test = FirstTest; test <= LastTest; ++test)
        ListBox1->item(test - ListOffset)->setText(listLine(test));
}

void Tvorlenek::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_K) {
        accept();
        return;
    }
    // Escape and the dialog's other default keys do nothing here.
    event->accept();
}

void Tvorlenek::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Tvorlenek::FormClose() {
    RestoreLessonFile();
}
