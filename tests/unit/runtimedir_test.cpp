/*
 * Checks what PrivateRuntimeDir does with XDG_RUNTIME_DIR. When the variable is unset, the object
 * creates a directory and sets the variable to it for as long as it lives; the directory has mode
 * 0700, belongs to the user and is accepted by Qt. On destruction the directory is removed and the
 * variable unset again. When the variable is already set, its value is left unchanged.
 */
#include "platform/runtimedir.h"

#include "support/workdir.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Collects the text of every Qt message above debug and info level while keepWarning is installed
// as the handler.
std::vector<QString> warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text);
}
} // namespace

TEST(PrivateRuntimeDir, WithoutASessionDirectoryARunHasItsOwn) {
    const ScopedEnv unset("XDG_RUNTIME_DIR", QString());
    QString made;
    {
        const PrivateRuntimeDir runtimeDir;
        made = qEnvironmentVariable("XDG_RUNTIME_DIR");
        ASSERT_FALSE(made.isEmpty());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The 07777 mask keeps the setuid, setgid and sticky bits along with the permissions, so
        // any extra bit also fails the check.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << "only the user may reach it";
        EXPECT_EQ(info.st_uid, ::getuid());
        // Qt takes it as it is, without a word.
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // The handler is restored before the expectations run, so a failing check cannot leave
        // keepWarning installed.
        qInstallMessageHandler(previous);
        EXPECT_EQ(location, made);
        EXPECT_EQ(warnings, std::vector<QString>());
    }
    EXPECT_FALSE(QFileInfo::exists(made)) << "removed at the end of the run";
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
}

TEST(PrivateRuntimeDir, TheSessionDirectoryIsKept) {
    WorkDir dir;
    const ScopedEnv session("XDG_RUNTIME_DIR", dir.path());
    {
        const PrivateRuntimeDir runtimeDir;
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), dir.path());
    }
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), dir.path());
}
