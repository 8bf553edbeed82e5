/*
 * Points an unset or empty XDG_RUNTIME_DIR at a new temporary directory, and removes both on
 * destruction.
 */
#include "platform/runtimedir.h"

#include <QFile>

PrivateRuntimeDir::PrivateRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    dir_ = std::make_unique<QTemporaryDir>();
    if (dir_->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_->path()));
    else
        dir_.reset();
}

PrivateRuntimeDir::~PrivateRuntimeDir() {
    // dir_ is non-null only when this object set the variable, so a session's own value stays.
    if (dir_) qunsetenv("XDG_RUNTIME_DIR");
}
