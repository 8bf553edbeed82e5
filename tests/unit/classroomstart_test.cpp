/*
 * Tests the classroom start, which reads a set-up file named by VORLEN_CONFIG and derives the
 * student code from LOGNAME. The in-process tests call applyClassroomStart directly; they expect
 * it to rewrite the parameters and to change into the course folder. The error tests run the real
 * program as a child process, once without and once with a display, and read its exit code and
 * standard error. ClassroomFolders provides the folders and the set-up text, and runClassroomStart
 * provides the child environment.
 */
#include "app/classroom.h"
#include "core/edition.h"
#include "core/student.h"
#include "core/testinfo.h"
#include "core/testtext.h"
#include "support/workdir.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Both key names embed CourseEdition, so the expected keys follow whatever edition the build
// defines.
const std::string CourseKey = "kurz" + std::to_string(CourseEdition) + "_slozka";
const std::string ClassKey = "kurz" + std::to_string(CourseEdition) + "_trida";

// A course folder with the files the start checks for, and a writable class folder.
struct ClassroomFolders {
    // Each course file gets a one-character placeholder, because these tests only need the files
    // to be present.
    ClassroomFolders() {
        dir.mkdir("kurz");
        dir.mkdir("trida");
        for (const std::string& file : {std::string(SettingsFileName),
                                        std::string(TestInfoFileName), testFileName(FirstTest)})
            dir.write("kurz/" + file, "x");
    }
    std::string course() const { return dir.name("kurz"); }
    std::string classDir() const { return dir.name("trida"); }
    std::string config(const std::string& course, const std::string& classDir,
                       const std::string& extra = {}) const {
        return CourseKey + " = " + course + "\n" + ClassKey + " = " + classDir + "\n" + extra;
    }
    WorkDir dir;
};

struct StartRun {
    int exitCode;
    std::string errors;
};

// The program started as the desktop entry starts it. Without a display no box is shown.
StartRun runClassroomStart(const QString& config, const QString& login, bool display) {
    // The display variables inherited from the test run are removed first, so the child has no
    // display unless one is asked for.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    // The offscreen platform gives the child a display without a screen, and
    // VORLEN_MESSAGE_ANSWERS answers its message box in advance, so nothing waits for a click.
    if (display) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VORLEN_MESSAGE_ANSWERS", "ok");
    }
    env.insert("VORLEN_CONFIG", config);
    env.insert("LOGNAME", login);
    p.setProcessEnvironment(env);
    p.start(VORLEN_PROGRAM, {ClassroomOption});
    // After 20 seconds the child is killed and then waited for again, so it is reaped before the
    // function returns; -1 marks a timeout.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return {-1, "timed out"};
    }
    // The exit code means nothing after a crash, so an abnormal exit is reported as -2, which no
    // case expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            p.readAllStandardError().toStdString()};
}
} // namespace

// The trailing slash on the class folder is expected to survive unchanged, and "zak07" is expected
// to yield the code "07", the digits at the end of the login name.
TEST(ClassroomStart, TakesTheFoldersFromTheSetUpAndTheCodeFromTheLoginName) {
    ClassroomFolders folders;
    folders.dir.write("vorlen.conf", folders.config(folders.course(), folders.classDir() + "/",
                                                    "kod_zaka = cislice\n"));
    ScopedEnv config("VORLEN_CONFIG", QString::fromStdString(folders.dir.name("vorlen.conf")));
    ScopedEnv login("LOGNAME", "zak07");
    // The call changes the current directory of this test process, so it is saved here and
    // restored at the end; EXPECT failures do not abort the test, so the restore still runs.
    const QString before = QDir::currentPath();
    std::vector<std::string> parameters{ClassroomOption};
    char program[] = "vorlen";
    char* argv[] = {program, nullptr};

    EXPECT_EQ(applyClassroomStart(1, argv, parameters), std::nullopt);
    EXPECT_EQ(parameters, (std::vector<std::string>{folders.classDir() + "/", "07"}));
    EXPECT_EQ(QDir::currentPath().toStdString(), folders.course());
    QDir::setCurrent(before);
}

// The set-up path points nowhere, so any attempt to use the set-up in these cases would show up as
// a changed result.
TEST(ClassroomStart, OtherParametersAreLeftAlone) {
    ScopedEnv config("VORLEN_CONFIG", "/nonexistent/vorlen.conf");
    char program[] = "vorlen";
    char* argv[] = {program, nullptr};
    for (const std::vector<std::string>& given :
         {std::vector<std::string>{"/srv/trida/", "07"}, {"--trida", "07"}, {"/srv/trida/"}}) {
        std::vector<std::string> parameters = given;
        EXPECT_EQ(applyClassroomStart(1, argv, parameters), std::nullopt);
        EXPECT_EQ(parameters, given);
    }
}

TEST(ClassroomStart, AWrongSetUpTellsTheAdministratorWhatToSetAndEndsWithCodeOne) {
    ClassroomFolders folders;
    folders.dir.mkdir("prazdny");
    folders.dir.write("soubor", "");
    // The expected header names this exact path, and the missing-file case also expects the path
    // among its mentions.
    const std::string config = folders.dir.name("vorlen.conf");
    const struct {
        const char* name;
        std::string file; // the set-up file's content; empty: no file
        std::string login;
        std::vector<std::string> mentions;
    } cases[] = {
        {"no set-up file", "", "zak07", {config, "neexistuje", CourseKey, ClassKey}},
        {"unknown key",
         folders.config(folders.course(), folders.classDir(), "trida = /srv\n"),
         "zak07",
         {"řádek 3", "neznámý klíč „trida“"}},
        {"class folder not set",
         folders.config(folders.course(), ""),
         "zak07",
         {ClassKey + " = /cesta"}},
        {"course folder missing",
         folders.config(folders.dir.name("nic"), folders.classDir()),
         "zak07",
         {"složka kurzu " + folders.dir.name("nic") + " neexistuje", CourseKey}},
        {"course folder without the course files",
         folders.config(folders.dir.name("prazdny"), folders.classDir()),
         "zak07",
         {"chybí soubory kurzu", SettingsFileName, TestInfoFileName, CourseKey}},
        {"class folder missing",
         folders.config(folders.course(), folders.dir.name("nic")),
         "zak07",
         {"složka třídy " + folders.dir.name("nic") + " neexistuje", ClassKey}},
        {"class folder is a file",
         folders.config(folders.course(), folders.dir.name("soubor")),
         "zak07",
         {"není složka", ClassKey}},
        {"login name without a code",
         folders.config(folders.course(), folders.classDir()),
         "ucitel",
         {"„ucitel“ nekončí číslicemi", "kod_zaka"}},
    };
    for (const auto& c : cases) {
        // The previous case's file is removed first, so a case with empty content really runs
        // without any file.
        QFile::remove(QString::fromStdString(config));
        if (!c.file.empty()) folders.dir.write("vorlen.conf", c.file);
        for (const bool display : {false, true}) {
            const StartRun run = runClassroomStart(QString::fromStdString(config),
                                                   QString::fromStdString(c.login), display);
            EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.errors;
            EXPECT_NE(run.errors.find("Program nelze spustit, nastavení třídy v souboru " + config),
                      std::string::npos)
                << c.name << "\n"
                << run.errors;
            for (const std::string& m : c.mentions)
                EXPECT_NE(run.errors.find(m), std::string::npos) << c.name << ": " << m << "\n"
                                                                 << run.errors;
            // With a display the same text is shown in a box (answered here in advance).
            EXPECT_EQ(run.errors.find("answered in advance") != std::string::npos, display)
                << c.name << "\n"
                << run.errors;
        }
    }
}

TEST(ClassroomStart, AnUnreadableSetUpOrClassFolderIsReported) {
    ClassroomFolders folders;
    // A folder in place of the file cannot be read, even by root.
    folders.dir.mkdir("vorlen.conf");
    StartRun run =
        runClassroomStart(QString::fromStdString(folders.dir.name("vorlen.conf")), "zak07", false);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("nelze přečíst"), std::string::npos) << run.errors;

    // GTEST_SKIP returns from the test body, so for root only the first check counts.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    folders.dir.mkdir("jen-pro-cteni");
    // With only read and execute for the owner, the class folder cannot be written to.
    QFile::setPermissions(QString::fromStdString(folders.dir.name("jen-pro-cteni")),
                          QFile::ReadOwner | QFile::ExeOwner);
    folders.dir.write("setup", folders.config(folders.course(), folders.dir.name("jen-pro-cteni")));
    run = runClassroomStart(QString::fromStdString(folders.dir.name("setup")), "zak07", false);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find("nemůže uživatel"), std::string::npos) << run.errors;
}
