// A fresh working directory for one test: the program's relative file names land in it.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <string>

class WorkDir {
  public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    QString path() const { return dir_.path(); }
    // Absolute path of a file in the directory, as the program names it (UTF-8).
    std::string name(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void mkdir(const std::string& relative) const;

  private:
    QTemporaryDir dir_;
    QString previous_;
};

// A settings file with the two bytes the program reads.
std::string settingsBytes(unsigned char template1024, unsigned char sound1026);
// Reads a fixture from tests/data.
std::string fixtureBytes(const std::string& name);
// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QString& value);
    ~ScopedEnv();

  private:
    QByteArray name_;
    QByteArray old_;
    bool had_;
};

// Another program's exclusive lock on a file, as the result log takes it, held while the
// object lives (the same student writing on another PC).
class HeldLock {
  public:
    explicit HeldLock(const std::string& path);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return held_; }
    void release();

  private:
    int fd_ = -1;
    bool held_ = false;
};
