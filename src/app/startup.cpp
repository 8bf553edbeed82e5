#include "app/startup.h"

#include "app/classroom.h"
#include "app/restore.h"
#include "app/windows.h"
#include "core/edition.h"
#include "core/session.h"
#include "platform/process.h"
#include "platform/scale.h"
#include "platform/termination.h"
#include "storage/studentfiles.h"
#include "views/surface/surface.h"
#include "views/widgets/look.h"

#include <QApplication>
#include <QGuiApplication>

namespace {
// A logout, a shutdown or Ctrl C ends the program as Alt K in the test menu does, from
// whatever window is open: the lesson file gets its plain name back and the exit code is 0.
void endOnTerminationSignal(const Session& session) {
    // Before the menu has located the student's files there is no lesson file to restore.
    if (!session.location.empty()) restoreLessonFile(session.location);
    quitProgram(0);
}
} // namespace

void setUpApplication() {
    // The desktop knows the program by these. A display name is not set: Qt would append it
    // to every window title, and the titles are exactly the windows' captions.
    if (CourseEdition == 2) QGuiApplication::setApplicationName("Dezov");
    QGuiApplication::setDesktopFileName(CourseEdition == 2 ? "vorlen-k2" : "vorlen-k1");
    installFontSubstitutes();
}

int runProgram(int argc, char** argv) {
    // Without a parameter the program ends at once: no window, nothing read.
    if (argc < 2) return 0;
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i)
        parameters.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    if (const std::optional<int> code = applyClassroomStart(argc, argv, parameters)) return *code;
    prepareInterfaceScale();
    QApplication app(argc, argv);
    applyInterfaceScale();
    setUpApplication();
    return runWindows(parameters);
}

int runWindows(const std::vector<std::string>& parameters) {
    Session session;
    session.parameters = parameters;
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested,
                     [&session] { endOnTerminationSignal(session); });
    Windows windows(session);
    const auto toFront = [&windows] { bringProgramToFront(*windows.surface); };
    RestoreChannel restore(QCoreApplication::applicationPid());
    QObject::connect(&restore, &RestoreChannel::restoreRequested, toFront);
    // Whenever another program takes the activation, this one comes back to the front.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &restore,
                     [toFront](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationInactive) toFront();
                     });
    int code = 0;
    // A signal taken while the windows were created (a box was up) has already asked the
    // program to end; the application's loop would not know it.
    if (!termination.received()) {
        windows.start();
        code = QApplication::exec();
    }
    return code;
}
