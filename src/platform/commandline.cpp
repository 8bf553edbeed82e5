#include "platform/commandline.h"

#include <QCoreApplication>

CommandLine parseCommandLine(QCommandLineParser& parser, QTextStream& out) {
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments())) return CommandLine::Wrong;
    // Answered here rather than by the parser, which would end the process at once and leave
    // the tool's runtime directory behind.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return CommandLine::Answered;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << '\n';
        return CommandLine::Answered;
    }
    return CommandLine::Run;
}
