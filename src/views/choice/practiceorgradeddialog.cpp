#include "views/choice/practiceorgradeddialog.h"

#include "platform/keyboard.h"
#include "views/widgets/look.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {
QPushButton* makeButton(QWidget* parent, const QRect& geometry, const QString& caption, bool bold) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setFont(pixelFont("MS Sans Serif", 11, bold));
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter presses the button that has the focus; no button answers for the others.
    button->setAutoDefault(true);
    return button;
}
} // namespace

PracticeOrGradedDialog::PracticeOrGradedDialog(Surface& surface)
    : View(surface, "Vyběr odstavce - stiskněte číselnou klávesu") {
    setBackground(this, colors::Silver);
    setFont(pixelFont("MS Sans Serif", 11));
    resize(523, 42);
    practiceButton_ = makeButton(this, {6, 10, 193, 25}, "Psát test na procvičení", true);
    gradedButton_ = makeButton(this, {213, 10, 201, 25}, "Psát test na známku", true);
    backButton_ = makeButton(this, {436, 14, 73, 17}, "Zpět", false);
    connect(practiceButton_, &QPushButton::clicked, this, [this] { choose(Choice::Practice); });
    connect(gradedButton_, &QPushButton::clicked, this, [this] { choose(Choice::Graded); });
    connect(backButton_, &QPushButton::clicked, this, [this] { choose(Choice::Back); });
    // Window tests find the buttons by these names.
    practiceButton_->setObjectName("practiceButton");
    gradedButton_->setObjectName("gradedButton");
    backButton_->setObjectName("backButton");
}

std::optional<PracticeOrGradedDialog::Choice> PracticeOrGradedDialog::run(bool gradedAllowed) {
    gradedButton_->setEnabled(gradedAllowed);
    if (!runModal()) return std::nullopt;
    return choice_;
}

QPoint PracticeOrGradedDialog::placeOn(QSize surface) const {
    // Over the lower middle of the test menu, which stands centred.
    return centredOn(surface, MenuSize) + QPoint(95, 205);
}

void PracticeOrGradedDialog::showEvent(QShowEvent* event) {
    View::showEvent(event);
    choice_ = Choice::Back;
    // Each showing starts on practice, so Enter at once writes the test for practice.
    practiceButton_->setFocus();
}

void PracticeOrGradedDialog::choose(Choice choice) {
    choice_ = choice;
    accept();
}

void PracticeOrGradedDialog::keyPressEvent(QKeyEvent* event) {
    if (shiftStateOf(event->modifiers()) == Modifier::Alt && event->key() == Qt::Key_K) {
        choose(Choice::Back);
        return;
    }
    // Escape and every other key do nothing here; the buttons handle Enter, Space, Tab and
    // the arrows themselves.
    event->accept();
}

void PracticeOrGradedDialog::reject() {
    // Closed by other means than its buttons: nothing is started.
    choice_ = Choice::Back;
    View::reject();
}
