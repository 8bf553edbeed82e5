// vorlen-kit SOURCES OUTPUT --edition 1|2 [--no-dictation]
// Writes the working directory of a course, with its class directory, from the readable
// sources of the course kit.
#include "platform/commandline.h"
#include "platform/runtimedir.h"
#include "tool/workingdir.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {
// Prints the synopsis to stderr and returns exit code 2, the code for every command-line mistake.
int usage(QTextStream& err) {
    err << "Použití: vorlen-kit ZDROJE VÝSTUP --edition 1|2 [--no-dictation]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    // The picture is drawn with fonts, which need a GUI application but no display.
    const PrivateRuntimeDir runtimeDir;
    // A platform chosen by the caller is kept; only an unset one becomes offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VORLEN_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zapíše pracovní adresář kurzu s adresářem třídy ze zdrojů sady kurzu."));
    const QCommandLineOption editionOption(
        QStringLiteral("edition"), QStringLiteral("Kurz, 1 nebo 2."), QStringLiteral("KURZ"));
    const QCommandLineOption noDictationOption(QStringLiteral("no-dictation"),
                                               QStringLiteral("Bez nahrávek diktátů."));
    parser.addOptions({editionOption, noDictationOption});
    parser.addPositionalArgument(QStringLiteral("ZDROJE"), QStringLiteral("Zdroje sady kurzu."));
    parser.addPositionalArgument(QStringLiteral("VÝSTUP"),
                                 QStringLiteral("Pracovní adresář, který se zapíše."));
    // When parseCommandLine has already answered the request, the program exits with 0; any
    // outcome other than a run is a usage error.
    if (const CommandLine read = parseCommandLine(parser, out); read != CommandLine::Run)
        return read == CommandLine::Answered ? 0 : usage(err);
    const QStringList positional = parser.positionalArguments();
    // toInt gives 0 for a missing or non-numeric edition, which the check below refuses along with
    // any course other than 1 and 2.
    const int course = parser.value(editionOption).toInt();
    if (positional.size() != 2 || (course != 1 && course != 2)) return usage(err);
    KitOptions options;
    options.dictation = !parser.isSet(noDictationOption);

    Problems problems;
    QStringList notes;
    const bool ok =
        buildWorkingDirectory(positional[0], positional[1], course, options, problems, notes);
    // Notes go to stdout and problems to stderr, both printed whether or not the build succeeded,
    // so a failed build still shows every problem found before it exits with 1.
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
