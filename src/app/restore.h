// The restore request: another program of the same user may ask a minimised vorlen to
// come back by sending the number 836584 to a local socket in the user's runtime folder.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;

inline constexpr int RestoreCode = 836584;

// True only for the exact number, optionally followed by a line end.
bool IsRestoreRequest(const QByteArray& message);
QString RestoreSocketName();

class RestoreChannel : public QObject {
    Q_OBJECT
  public:
    explicit RestoreChannel(QObject* parent = nullptr);
    bool listening() const;

  signals:
    void restoreRequested();

  private:
    void acceptConnection();
    QLocalServer* server_;
};

// Restores the minimised program and brings its front window up.
void RestoreApplication();
