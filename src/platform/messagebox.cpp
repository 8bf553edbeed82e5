#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {
std::deque<MsgAnswer>& answers() {
    static std::deque<MsgAnswer> queue = [] {
        std::deque<MsgAnswer> q;
        const QString env = QString::fromLocal8Bit(std::getenv("VORLEN_MESSAGE_ANSWERS"));
        for (const QString& word : env.split(',', Qt::SkipEmptyParts)) {
            const QString w = word.trimmed().toLower();
            if (w == "yes")
                q.push_back(MsgAnswer::Yes);
            else if (w == "no")
                q.push_back(MsgAnswer::No);
            else if (w == "ok")
                q.push_back(MsgAnswer::Ok);
        }
        return q;
    }();
    return queue;
}

bool unattended = false;
std::function<void(const ShownMessage&)> observer;

std::vector<ShownMessage>& shown() {
    static std::vector<ShownMessage> list;
    return list;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box belongs to the program's window, so that a window manager or a compositor keeps it
// over the full-screen surface; before the window is up it stands alone.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) return window;
    return nullptr;
}
} // namespace

MsgAnswer showMessage(const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons) {
    shown().push_back({text, caption, icon, buttons});
    if (observer) observer(shown().back());
    if (!answers().empty()) {
        const MsgAnswer a = answers().front();
        answers().pop_front();
        std::fprintf(stderr, "vorlen: message \"%s\" answered in advance\n",
                     text.toUtf8().constData());
        return a;
    }
    if (unattended) return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    const QPointer<QWidget> owner = BoxOwner();
    QMessageBox box(
        qtIcon(icon), caption, text,
        buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
    // The buttons a Czech system shows, whatever the process locale.
    const std::pair<QMessageBox::StandardButton, const char*> czech[] = {
        {QMessageBox::Yes, "Ano"}, {QMessageBox::No, "Ne"}, {QMessageBox::Ok, "OK"}};
    for (const auto& [button, label] : czech)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(label));
    const int result = box.exec();
    // Without a window manager nothing gives the keys back to the window under the box.
    if (owner && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

void queueMessageAnswer(MsgAnswer answer) {
    answers().push_back(answer);
}
void clearMessageAnswers() {
    answers().clear();
}
void setUnattendedMessages(bool on) {
    unattended = on;
}
const std::vector<ShownMessage>& shownMessages() {
    return shown();
}
void clearShownMessages() {
    shown().clear();
}
void setMessageObserver(std::function<void(const ShownMessage&)> fn) {
    observer = std::move(fn);
}
