// The command line of a tool, read as Qt's command-line tools read theirs: the tool's own
// options and arguments, and --help and --version besides.
#pragma once

#include <QCommandLineParser>
#include <QTextStream>

enum class CommandLine {
    Run,      // the tool goes on with what the parser holds
    Answered, // help or version was asked for and printed: the tool ends with 0
    Wrong,    // the tool prints its usage and ends
};

// Adds --help and --version to the parser and parses the application's arguments; help and
// version are printed to `out`.
CommandLine parseCommandLine(QCommandLineParser& parser, QTextStream& out);
