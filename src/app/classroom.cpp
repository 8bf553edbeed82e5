/*
 * Handles a start with the classroom option. It locates the set-up file, parses it over preset
 * course folders, derives the student code from the login name, checks the class folder and enters
 * the course folder, and on success replaces the parameters with the class folder and the code.
 * Parse problems are gathered and returned together; each later check returns its single problem
 * and stops. The course folder is entered last, so the current directory changes only once
 * everything before it has passed. reportSetupProblems prints the problems and, with a display,
 * also shows them in a box before giving exit code 1.
 */
#include "app/classroom.h"

#include "core/classroom.h"
#include "core/student.h"
#include "core/testinfo.h"
#include "core/testtext.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {
QString configPath() {
    // An unset or empty VORLEN_CONFIG falls back to the path built in at compile time.
    const char* env = std::getenv("VORLEN_CONFIG");
    return QString::fromLocal8Bit(env && *env ? env : VORLEN_CONFIG_FILE);
}

ClassroomSetup installedDefaults() {
    ClassroomSetup setup;
    // Only the folders of the two courses are preset; every other field keeps ClassroomSetup's own
    // defaults.
    setup.courses[0].course = VORLEN_DATA_DIR "/kurz1";
    setup.courses[1].course = VORLEN_DATA_DIR "/kurz2";
    return setup;
}

// As login(1) and display managers set it; the password database when they did not.
std::string loginName() {
    // An empty variable counts as unset, so the next one, or else the password database, is asked.
    for (const char* name : {"LOGNAME", "USER"})
        if (const char* value = std::getenv(name); value && *value) return value;
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_name : std::string();
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Changes into the course folder and checks that the course's files are there.
QString enterCourseFolder(const QString& folder, const QString& key) {
    // Every message below ends with this hint, which names the key to set and the sample course
    // installed for this edition.
    const QString fix = QStringLiteral("; správce musí v klíči %1 uvést složku kurzu "
                                       "(nainstalovaný ukázkový kurz je %2)")
                            .arg(key, QStringLiteral(VORLEN_DATA_DIR "/kurz%1").arg(CourseEdition));
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("složka kurzu %1 neexistuje").arg(folder) + fix;
    // The file checks below use names relative to the course folder, so the directory must change
    // first; if a file then turns out missing, the process stays in the new folder.
    if (!QDir::setCurrent(folder))
        return QStringLiteral("do složky kurzu %1 nelze vstoupit").arg(folder) + fix;
    QStringList missing;
    // All three files are checked, and every missing one is listed, joined with commas.
    for (const std::string& file :
         {std::string(SettingsFileName), std::string(TestInfoFileName), testFileName(FirstTest)})
        if (!fileExists(file)) missing << text(file);
    if (!missing.isEmpty())
        return QStringLiteral("ve složce kurzu %1 chybí soubory kurzu (%2)")
                   .arg(folder, missing.join(", ")) +
               fix;
    return {};
}

QString checkClassFolder(const QString& folder, const QString& key, const std::string& login) {
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("složka třídy %1 neexistuje; správce ji musí založit, nebo v klíči "
                              "%2 uvést jinou")
            .arg(folder, key);
    if (!info.isDir())
        return QStringLiteral("%1 (klíč %2) není složka; správce musí v klíči %2 uvést složku "
                              "třídy")
            .arg(folder, key);
    // access checks the real user id; creating files in a folder needs both write and search
    // rights.
    if (::access(folder.toLocal8Bit().constData(), W_OK | X_OK) != 0)
        return QStringLiteral("do složky třídy %1 (klíč %2) nemůže uživatel %3 zapisovat; "
                              "správce musí žákům dát právo zápisu")
            .arg(folder, key, text(login));
    return {};
}

// The parameters for the set-up, or the problems in it; changes into the course folder.
QStringList prepare(std::vector<std::string>& parameters) {
    const QString path = configPath();
    std::string bytes;
    int error = 0;
    if (!QFileInfo::exists(path))
        return {QStringLiteral("soubor nastavení neexistuje; správce ho musí vytvořit a nastavit "
                               "v něm %1 a %2 (vzor je v manuálové stránce vorlen-k%3)")
                    .arg(text(courseFolderKey()), text(classFolderKey()))
                    .arg(CourseEdition)};
    if (!readFileBytes(path.toStdString(), bytes, error, 64 * 1024))
        return {QStringLiteral("soubor nastavení nelze přečíst (%1); správce musí žákům "
                               "povolit jeho čtení")
                    .arg(ioErrorText(error))};
    const ParsedClassroomSetup parsed = parseClassroomSetup(bytes, installedDefaults());
    QStringList problems;
    // Parse problems carry their line in the file, and the missing-folder problems that follow
    // carry none; both kinds are returned together.
    for (const Problem& p : parsed.problems)
        problems << QStringLiteral("řádek %1: %2").arg(p.line).arg(p.what);
    for (const Problem& p : missingCourseFolders(parsed.setup))
        problems << p.what;
    if (!problems.isEmpty()) return problems;

    const std::string login = loginName();
    const StudentCode code = studentCodeFromLogin(parsed.setup.codeRule, login);
    if (!code.problem.empty()) return {text(code.problem)};
    const CourseFolders& folders = parsed.setup.thisCourse();
    const QString classProblem =
        checkClassFolder(text(folders.classDir), text(classFolderKey()), login);
    if (!classProblem.isEmpty()) return {classProblem};
    const QString courseProblem = enterCourseFolder(text(folders.course), text(courseFolderKey()));
    if (!courseProblem.isEmpty()) return {courseProblem};

    const std::string& dir = folders.classDir;
    // A trailing slash is ensured, so /srv/trida becomes /srv/trida/. An empty folder never gets
    // here, because checkClassFolder has already turned down a path that does not exist.
    parameters = {dir.back() == '/' ? dir : dir + "/", code.code};
    return {};
}

int reportSetupProblems(int argc, char** argv, const QStringList& problems) {
    const QString message =
        QStringLiteral("Program nelze spustit, nastavení třídy v souboru %1 je chybné:\n- %2")
            .arg(configPath(), problems.join("\n- "));
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    // Only whether these are set counts, not their values; without any of them the message goes to
    // standard error alone.
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (display) {
        // This application exists only for the box and ends when the function returns.
        QApplication app(argc, argv);
        showMessage(message, QStringLiteral("Nastavení třídy"), MessageIcon::Stop);
    }
    return 1;
}
} // namespace

std::optional<int> applyClassroomStart(int argc, char** argv,
                                       std::vector<std::string>& parameters) {
    // Any other parameters pass through untouched. On success prepare has replaced them, and
    // nullopt lets the normal start go on with the new ones.
    if (parameters.size() != 1 || parameters[0] != ClassroomOption) return std::nullopt;
    const QStringList problems = prepare(parameters);
    if (problems.isEmpty()) return std::nullopt;
    return reportSetupProblems(argc, argv, problems);
}
