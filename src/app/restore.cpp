#include "app/restore.h"

#include "core/edition.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr qsizetype MaxMessage = 32;
// Clients taken in one wake of the event loop; the rest wait for the next, so that the
// windows keep running during a flood.
constexpr int AcceptsPerWake = 64;

bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

const sockaddr* asSockaddr(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// A socket file nobody listens on was left by a program that ended without removing it;
// under this program's name that can only be one whose process id this one has now.
bool removeDeadSocket(const sockaddr_un& address) {
    struct stat file {};
    if (::lstat(address.sun_path, &file) != 0 || !S_ISSOCK(file.st_mode)) return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const bool dead =
        ::connect(probe, asSockaddr(address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(probe);
    return dead && ::unlink(address.sun_path) == 0;
}
} // namespace

bool isRestoreRequest(const QByteArray& message) {
    QByteArray m = message;
    if (m.endsWith('\n')) m.chop(1);
    if (m.endsWith('\r')) m.chop(1);
    return m == QByteArray::number(RestoreCode);
}

QString restoreSocketPath(qint64 instance) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(
        QStringLiteral("vorlen-k%1-restore.%2").arg(CourseEdition).arg(instance));
}

// One accepted client. Its message is judged at the first line end or when the client stops
// sending; a client that sends more than a message's 32 bytes is dropped unread.
class RestoreChannel::Connection : public QObject {
  public:
    Connection(int fd, RestoreChannel* channel)
        : QObject(channel), channel_(channel), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, &Connection::read);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { channel_->drop(this); });
        deadline_.start(ConnectionTimeoutMs);
    }
    ~Connection() override { hangUp(); }

    const QByteArray& message() const { return message_; }

    void hangUp() {
        if (fd_ < 0) return;
        notifier_.setEnabled(false);
        deadline_.stop();
        ::close(fd_);
        fd_ = -1;
    }

  private:
    void read() {
        for (;;) {
            char chunk[MaxMessage + 1];
            // Never more than one byte past the longest message.
            const auto room = static_cast<size_t>(MaxMessage + 1 - message_.size());
            const ssize_t n = ::recv(fd_, chunk, room, 0);
            if (n > 0) {
                message_.append(chunk, n);
                if (message_.size() > MaxMessage) {
                    channel_->drop(this);
                    return;
                }
                if (message_.endsWith('\n')) {
                    channel_->judge(this);
                    return;
                }
            } else if (n == 0) {
                channel_->judge(this);
                return;
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK) channel_->drop(this);
                return;
            }
        }
    }

    RestoreChannel* channel_;
    int fd_;
    QSocketNotifier notifier_;
    QTimer deadline_;
    QByteArray message_;
};

RestoreChannel::RestoreChannel(qint64 instance, QObject* parent)
    : QObject(parent), path_(restoreSocketPath(instance)) {
    if (!listen()) {
        std::fprintf(stderr, "vorlen: no restore socket %s: %s\n", qPrintable(path_),
                     std::strerror(errno));
        return;
    }
    acceptNotifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, &RestoreChannel::acceptConnections);
    acceptRetry_ = new QTimer(this);
    acceptRetry_->setSingleShot(true);
    acceptRetry_->setInterval(AcceptRetryMs);
    connect(acceptRetry_, &QTimer::timeout, this, &RestoreChannel::resumeAccepting);
}

RestoreChannel::~RestoreChannel() {
    if (!listening()) return;
    acceptNotifier_->setEnabled(false);
    // Only the socket file this channel created is removed: should another program have put
    // its own under the name meanwhile, that one stays.
    const QByteArray name = QFile::encodeName(path_);
    struct stat file {};
    if (::lstat(name.constData(), &file) == 0 && file.st_dev == device_ && file.st_ino == inode_)
        ::unlink(name.constData());
    ::close(listener_);
}

bool RestoreChannel::listen() {
    sockaddr_un address;
    if (!addressOf(path_, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool bound = ::bind(fd, asSockaddr(address), sizeof address) == 0;
    if (!bound && errno == EADDRINUSE && removeDeadSocket(address))
        bound = ::bind(fd, asSockaddr(address), sizeof address) == 0;
    // Nobody can connect before listen(), so the file is the user's alone from the start.
    struct stat file {};
    if (!bound || ::chmod(address.sun_path, 0600) != 0 || ::stat(address.sun_path, &file) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const int error = errno;
        if (bound) ::unlink(address.sun_path);
        ::close(fd);
        errno = error;
        return false;
    }
    listener_ = fd;
    device_ = file.st_dev;
    inode_ = file.st_ino;
    return true;
}

void RestoreChannel::acceptConnections() {
    for (int taken = 0; taken < AcceptsPerWake; ++taken) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            if (connectionCount() < MaxConnections)
                connections_.push_back(new Connection(fd, this));
            else
                ::close(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of file descriptors or memory, say. The socket stays and the waiting
            // clients stay queued; they are taken after a pause instead of waking the loop
            // again at once.
            acceptNotifier_->setEnabled(false);
            acceptRetry_->start();
        }
        return;
    }
}

void RestoreChannel::resumeAccepting() {
    acceptNotifier_->setEnabled(true);
    acceptConnections();
}

void RestoreChannel::judge(Connection* connection) {
    const bool restore = isRestoreRequest(connection->message());
    drop(connection);
    if (restore) emit restoreRequested();
}

void RestoreChannel::drop(Connection* connection) {
    std::erase(connections_, connection);
    connection->hangUp();
    // It may be in the middle of its own notifier's signal.
    connection->deleteLater();
}

void bringProgramToFront(QWidget& window) {
    // The window comes back full screen; a message box over it comes to the front.
    if (window.isVisible() && window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = &window;
    front->raise();
    front->activateWindow();
}
