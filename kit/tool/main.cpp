// vorlen-kit SOURCES OUTPUT --edition 1|2 [--no-dictation]
// Writes the working directory of a course, with its class directory, from the readable
// sources of the course kit.
#include "platform/runtimedir.h"
#include "tool/workingdir.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {
int usage(QTextStream& err) {
    err << "Použití: vorlen-kit ZDROJE VÝSTUP --edition 1|2 [--no-dictation]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    // The picture is drawn with fonts, which need a GUI application but no display.
    const PrivateRuntimeDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList positional;
    int course = 0;
    KitOptions options;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--edition") && i + 1 < args.size())
            course = args[++i].toInt();
        else if (args[i] == QLatin1String("--no-dictation"))
            options.dictation = false;
        else if (args[i].startsWith(QLatin1String("--")))
            return usage(err);
        else
            positional << args[i];
    }
    if (positional.size() != 2 || (course != 1 && course != 2)) return usage(err);

    Problems problems;
    QStringList notes;
    const bool ok =
        buildWorkingDirectory(positional[0], positional[1], course, options, problems, notes);
    for (const QString& note : notes)
        out << note << "\n";
    for (const Problem& problem : problems)
        err << problem.text() << "\n";
    if (!ok) {
        err << "vorlen-kit: pracovní adresář není hotový, oprav uvedené chyby.\n";
        return 1;
    }
    out << "Pracovní adresář kurzu " << course << ": " << positional[1] << "\n";
    return 0;
}
