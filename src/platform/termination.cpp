#include "platform/termination.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A signal handler is given no context, so the pipe's write end is kept where it can reach
// it. Set while a TerminationSignals object exists, -1 otherwise.
std::atomic<int> handlerPipe{-1};

void writeToPipe(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds requests enough: this one may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(handlerPipe.load(), &byte, 1);
    errno = savedErrno;
}
} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    Q_ASSERT(handlerPipe.load() < 0);
    int ends[2];
    // Both ends non-blocking: the handler must never wait, nor the loop reading the pipe.
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        qWarning("vorlen: no pipe for the termination signals; they end the program at once");
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    handlerPipe.store(writeEnd_);
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = writeToPipe;
    sigemptyset(&action.sa_mask);
    // System calls the handler interrupts are restarted, not failed with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Handled.size(); ++i)
        ::sigaction(Handled[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals() {
    if (readEnd_ < 0) return;
    for (std::size_t i = 0; i < Handled.size(); ++i)
        ::sigaction(Handled[i], &previous_[i], nullptr);
    handlerPipe.store(-1);
    notifier_->setEnabled(false);
    ::close(readEnd_);
    ::close(writeEnd_);
}

void TerminationSignals::readPipe() {
    unsigned char numbers[16];
    int last = 0;
    for (;;) {
        const ssize_t n = ::read(readEnd_, numbers, sizeof numbers);
        if (n > 0) {
            last = numbers[n - 1];
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    if (last == 0) return;
    received_ = true;
    emit terminationRequested(last);
}
