/*
 * Shows the program's message boxes and keeps a record of them for tests. Each call is appended to
 * the shown list and passed to the message seam's watcher. A queued answer then comes first, taken
 * from VORLEN_MESSAGE_ANSWERS and queueMessageAnswer. Failing that, unattended mode gives a fixed
 * answer; otherwise a QMessageBox with Czech button labels runs modally over the program's window.
 */
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {
std::deque<MessageAnswer>& answers() {
    // Parsed once, on first use: words are trimmed and lower-cased and unknown ones skipped, so
    // "Yes, no,x" queues Yes then No.
    static std::deque<MessageAnswer> queue = [] {
        std::deque<MessageAnswer> q;
        const QString env = QString::fromLocal8Bit(std::getenv("VORLEN_MESSAGE_ANSWERS"));
        for (const QString& word : env.split(',', Qt::SkipEmptyParts)) {
            const QString w = word.trimmed().toLower();
            if (w == "yes")
                q.push_back(MessageAnswer::Yes);
            else if (w == "no")
                q.push_back(MessageAnswer::No);
            else if (w == "ok")
                q.push_back(MessageAnswer::Ok);
        }
        return q;
    }();
    return queue;
}

// When on, no box appears: a Yes/No question answers No and anything else answers Ok.
bool unattended = false;

std::vector<ShownMessage>& shown() {
    static std::vector<ShownMessage> list;
    return list;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box belongs to the program's window, so that a window manager or a compositor keeps it
// over the full-screen surface; before the window is up it stands alone.
QWidget* boxOwner() {
    // Prefers the active window, then the first visible top-level window; with neither the box has
    // no parent.
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) return window;
    return nullptr;
}
} // namespace

MessageAnswer showMessage(const QString& text, const QString& caption, MessageIcon icon,
                          MessageButtons buttons) {
    // Recorded before any answer is chosen, so pre-answered and unattended messages also show up
    // in shownMessages.
    shown().push_back({text, caption, icon, buttons});
    if (const Seam<void(const ShownMessage&)>& messageWatch = messageSeam())
        messageWatch(shown().back());
    // The queued answer is returned whatever the buttons are, so an Ok box can get Yes.
    if (!answers().empty()) {
        const MessageAnswer a = answers().front();
        answers().pop_front();
        std::fprintf(stderr, "vorlen: message \"%s\" answered in advance\n",
                     text.toUtf8().constData());
        return a;
    }
    if (unattended) return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    // QPointer goes null if the owner is destroyed while the box runs, so the check after exec
    // never touches a deleted widget.
    const QPointer<QWidget> owner = boxOwner();
    QMessageBox box(qtIcon(icon), caption, text,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                     : QMessageBox::Ok,
                    owner);
    // The buttons a Czech system shows, whatever the process locale.
    const std::pair<QMessageBox::StandardButton, const char*> czech[] = {
        {QMessageBox::Yes, "Ano"}, {QMessageBox::No, "Ne"}, {QMessageBox::Ok, "OK"}};
    for (const auto& [button, label] : czech)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(label));
    const int result = box.exec();
    // Without a window manager nothing gives the keys back to the window under the box.
    if (owner && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
    // An Ok box always answers Ok; for Yes/No, any result but Yes, closing the box included,
    // counts as No.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void queueMessageAnswer(MessageAnswer answer) {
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
// Only the record is cleared; queued answers stay.
void clearShownMessages() {
    shown().clear();
}
Seam<void(const ShownMessage&)>& messageSeam() {
    static Seam<void(const ShownMessage&)> messageWatch;
    return messageWatch;
}
