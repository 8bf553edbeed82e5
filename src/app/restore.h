// The restore request: another program of the same user may ask a minimised vorlen to
// come back by sending the number 836584 to a local socket in the user's runtime folder.
// Every running program listens on a socket of its own, named after its course edition and
// its process id: $XDG_RUNTIME_DIR/vorlen-k2-restore.<pid>.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
class QWidget;
class QTimer;

inline constexpr int RestoreCode = 836584;

// True only for the exact number, optionally followed by a line end.
bool isRestoreRequest(const QByteArray& message);
// The socket of one instance (a process id) of this edition in the user's runtime folder.
QString restoreSocketPath(qint64 instance);

// Listens on the instance's socket with plain AF_UNIX calls: a flood of idle clients or an
// accept error never costs the program its socket, and the socket file is removed at the
// end only while it is still the one this channel created.
class RestoreChannel : public QObject {
    Q_OBJECT
  public:
    // Clients held at once; any more are closed as soon as they are accepted.
    static constexpr int MaxConnections = 8;
    // A client gets this long to deliver its message; then it is closed.
    static constexpr int ConnectionTimeoutMs = 1000;
    // After an accept error (no file descriptors left, for one) accepting resumes after
    // this pause; the waiting clients stay queued meanwhile.
    static constexpr int AcceptRetryMs = 200;

    explicit RestoreChannel(qint64 instance, QObject* parent = nullptr);
    ~RestoreChannel() override;
    RestoreChannel(const RestoreChannel&) = delete;
    RestoreChannel& operator=(const RestoreChannel&) = delete;

    bool listening() const { return listener_ >= 0; }
    QString socketPath() const { return path_; }
    int connectionCount() const { return static_cast<int>(connections_.size()); }

  signals:
    void restoreRequested();

  private:
    class Connection;
    bool listen();
    void acceptConnections();
    void resumeAccepting();
    // The client has sent all it will: the message is judged and the client closed.
    void judge(Connection* connection);
    void drop(Connection* connection);

    QString path_;
    int listener_ = -1;
    // The socket file as created, so that only this one is removed at the end.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QSocketNotifier* acceptNotifier_ = nullptr;
    QTimer* acceptRetry_ = nullptr;
    std::vector<Connection*> connections_;
};

// Restores the program's minimised window and brings it, or a message box over it, up.
void bringProgramToFront(QWidget& window);
