// What the program's calls on the system's files share: a descriptor that is closed when it
// goes out of scope, the Czech text of an errno value, what a file that is not a regular
// one is, and where a link points.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>
#include <utility>

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Hands the descriptor over; it is no longer closed here.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, for a caller that must know whether the close failed (errno tells why).
    bool close();

  private:
    int fd_;
};

// What went wrong, as the class results tell it: "chybí oprávnění", "disk je plný" ...
QString systemErrorText(int error);
// What a file of that mode is when it is not a regular file ("je adresář" ...).
QString fileKindText(mode_t mode);
// Where the link `name` in the open folder points; empty when it cannot be read.
QByteArray linkTarget(int folder, const QByteArray& name);
