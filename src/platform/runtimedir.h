// Qt's GUI start-up looks into the session's runtime directory and warns when
// XDG_RUNTIME_DIR is not set, as under cron, in CI or after su. A tool that draws with Qt's
// fonts while no session gave it a runtime directory makes a private one for its run.
#pragma once

#include <QTemporaryDir>
#include <memory>

class PrivateRuntimeDir {
  public:
    // Made before the GUI application; nothing is made when the session has a directory.
    PrivateRuntimeDir();
    // Removes the directory and the variable again; the application must be gone by then.
    ~PrivateRuntimeDir();
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

  private:
    std::unique_ptr<QTemporaryDir> dir_; // mode 0700, as a runtime directory must be
};
