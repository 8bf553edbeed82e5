#include "app/startup.h"

#include "app/edition.h"
#include "app/restore.h"
#include "app/tpodklad.h"
#include "app/windows.h"
#include "platform/encoding.h"
#include "platform/look.h"
#include "platform/scale.h"
#include "storage/student.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

void SetUpApplication() {
    if (CourseEdition == 2) QGuiApplication::setApplicationDisplayName("Dezov");
    InstallFontSubstitutes();
    // Whenever another program takes the activation, this one comes back to the front.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp,
                     [](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationInactive) return;
                         if (QWidget* front = QApplication::activeModalWidget()) {
                             front->raise();
                             front->activateWindow();
                         }
                     });
}

int RunProgram(int argc, char** argv) {
    // Without a parameter the program ends at once: no window, nothing read.
    if (argc < 2) return 0;
    ApplyInterfaceScale();
    QApplication app(argc, argv);
    SetUpApplication();
    ProgramParameters.clear();
    for (int i = 1; i < argc; ++i)
        ProgramParameters.push_back(toCp1250(QString::fromLocal8Bit(argv[i])));
    RestoreChannel restore(QCoreApplication::applicationPid());
    QObject::connect(&restore, &RestoreChannel::restoreRequested, &RestoreApplication);
    CreateWindows();
    // Without a window manager maximising does nothing, so the background is given the
    // whole screen first.
    podklad->setGeometry(podklad->screen()->geometry());
    podklad->showMaximized();
    const int code = app.exec();
    DestroyWindows();
    return code;
}
