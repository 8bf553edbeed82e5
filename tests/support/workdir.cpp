/*
 * Gives each test its own temporary directory as the current directory, with byte-exact file
 * helpers and settings and fixture bytes. Scoped objects set an environment variable or take a
 * file lock, and undo it on destruction.
 */
#include "support/workdir.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

WorkDir::WorkDir() : previous_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    // From here on, relative paths that the program opens land in the temporary directory.
    QDir::setCurrent(dir_.path());
}

WorkDir::~WorkDir() {
    // This runs before the members are destroyed, so the current directory is left before the
    // temporary directory is removed.
    QDir::setCurrent(previous_);
}

std::string WorkDir::name(const std::string& relative) const {
    return dir_.path().toStdString() + "/" + relative;
}

void WorkDir::write(const std::string& relative, const std::string& bytes) const {
    QFile f(dir_.filePath(QString::fromStdString(relative)));
    // On failure the assertion returns from this function, and the failure names the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << relative;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string WorkDir::read(const std::string& relative) const {
    QFile f(dir_.filePath(QString::fromStdString(relative)));
    // A missing or unreadable file reads as empty, just like an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

bool WorkDir::exists(const std::string& relative) const {
    return QFile::exists(dir_.filePath(QString::fromStdString(relative)));
}

void WorkDir::mkdir(const std::string& relative) const {
    QDir(dir_.path()).mkpath(QString::fromStdString(relative));
}

std::string settingsBytes(unsigned char template1024, unsigned char sound1026) {
    // Every byte except the two set below stays zero, byte 1025 included.
    std::string bytes(1027, '\0');
    bytes[1024] = static_cast<char>(template1024);
    bytes[1026] = static_cast<char>(sound1026);
    return bytes;
}

std::string fixtureBytes(const std::string& name) {
    QFile f(QString(VORLEN_TEST_DATA) + "/" + QString::fromStdString(name));
    if (!f.open(QIODevice::ReadOnly)) {
        // The failure is not fatal: the test goes on with no bytes.
        ADD_FAILURE() << "missing fixture " << name;
        return {};
    }
    const QByteArray data = f.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

ScopedEnv::ScopedEnv(const char* name, const QString& value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    // A null value unsets the variable; an empty but non-null value sets it to the empty string.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        qputenv(name_.constData(), old_);
    else
        qunsetenv(name_.constData());
}

HeldLock::HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock lock {};
    // A zeroed flock covers the whole file (start 0, length 0). An open-file-description lock
    // conflicts even with another descriptor of this same process, and F_OFD_SETLK fails at once
    // instead of waiting.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
}

HeldLock::~HeldLock() {
    release();
}

void HeldLock::release() {
    // Closing the descriptor drops the lock, and a second call does nothing more.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
}
