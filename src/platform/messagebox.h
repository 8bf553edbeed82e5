// Message boxes. Every box of the program goes through showMessage, so that tests
// (and unattended classroom scripts) can answer boxes in advance instead of blocking.
#pragma once

#include "platform/seam.h"

#include <QString>
#include <functional>
#include <vector>

enum class MessageIcon { None, Information, Warning, Stop, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct ShownMessage {
    QString text;
    QString caption;
    MessageIcon icon;
    MessageButtons buttons;
};

MessageAnswer showMessage(const QString& text, const QString& caption, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok);

// Answers given in advance, used in order. While any are queued no box is shown.
// VORLEN_MESSAGE_ANSWERS (a comma-separated list of ok, yes, no) queues them at start.
void queueMessageAnswer(MessageAnswer answer);
void clearMessageAnswers();
// Unattended: a box with no answer queued is not shown and gets Ok, or No when it asks.
void setUnattendedMessages(bool on);
// Every message shown or answered so far; tests read and clear it.
const std::vector<ShownMessage>& shownMessages();
void clearShownMessages();
// Called for every message before it is answered (tests act "while the box is open").
Seam<void(const ShownMessage&)>& messageSeam();
