#include "app/restore.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {
constexpr qsizetype MaxMessage = 32;
}

bool IsRestoreRequest(const QByteArray& message) {
    QByteArray m = message;
    if (m.endsWith('\n')) m.chop(1);
    if (m.endsWith('\r')) m.chop(1);
    return m == QByteArray::number(RestoreCode);
}

QString RestoreSocketName() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath("vorlen-restore");
}

RestoreChannel::RestoreChannel(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = RestoreSocketName();
    // A socket left by a program that did not end cleanly is taken over.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (!probe.waitForConnected(100)) QLocalServer::removeServer(name);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &RestoreChannel::acceptConnection);
}

bool RestoreChannel::listening() const {
    return server_->isListening();
}

void RestoreChannel::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto* buffer = new QByteArray;
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        auto judge = [this, socket, buffer] {
            buffer->append(socket->read(MaxMessage + 1 - buffer->size()));
            // Oversized messages are dropped unread.
            if (buffer->size() > MaxMessage) {
                socket->abort();
                return;
            }
            if (buffer->endsWith('\n') || socket->state() != QLocalSocket::ConnectedState) {
                if (IsRestoreRequest(*buffer)) emit restoreRequested();
                buffer->clear();
                socket->disconnectFromServer();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, judge);
        connect(socket, &QLocalSocket::readChannelFinished, this, judge);
    }
}

void RestoreApplication() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isMinimized()) w->showNormal();
    }
    if (QWidget* front = QApplication::activeModalWidget()) {
        front->raise();
        front->activateWindow();
    }
}
