// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl C) as a Qt signal. The handler does
// nothing but write the signal's number to a pipe; the event loop reads the pipe between two
// of its iterations. Whatever runs on the GUI thread (appending a result record, say) is
// therefore never cut short: the request is acted on once it has finished.
#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    static constexpr std::array<int, 3> Handled = {SIGTERM, SIGINT, SIGHUP};

    // Installs the handlers; one object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // A signal has been taken from the pipe.
    bool received() const { return received_; }

  signals:
    void terminationRequested(int signalNumber);

  private:
    void readPipe();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, Handled.size()> previous_{};
    bool received_ = false;
};
