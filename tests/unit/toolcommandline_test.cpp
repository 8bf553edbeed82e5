// The command lines of vorlen-results and vorlen-kit: --help and --version answer and end
// with 0, and a wrong command line still ends with the tool's usage and exit code.
#include <QProcess>
#include <gtest/gtest.h>

// Runs each tool given by the build macros as a child process. It checks the exit status, the exit
// code, and how standard output and standard error begin.
TEST(ToolCommandLines, HelpVersionAndUsageAnswerWithTheirExitCodes) {
    const QString results = QStringLiteral(VORLEN_RESULTS_PROGRAM);
    const QString kit = QStringLiteral(VORLEN_KIT_PROGRAM);
    const QString version = QStringLiteral(VORLEN_VERSION);
    const struct {
        QString program;
        QStringList arguments;
        int exitCode;
        QString out, err; // what each stream starts with
    } cases[] = {
        {results, {"--help"}, 0, "Usage: ", ""},
        {results, {"-h"}, 0, "Usage: ", ""},
        {results, {"--version"}, 0, "vorlen-results " + version + "\n", ""},
        {kit, {"--help"}, 0, "Usage: ", ""},
        {kit, {"--version"}, 0, "vorlen-kit " + version + "\n", ""},
        {results, {}, 1, "", "Použití: vorlen-results ADRESÁŘ_TŘÍDY"},
        {results, {"trida", "--xls", "a"}, 1, "", "Použití: vorlen-results"},
        {results, {"trida", "--csv"}, 1, "", "Použití: vorlen-results"},
        {results, {"trida", "druha"}, 1, "", "Použití: vorlen-results"},
        {kit, {"zdroje", "vystup", "--edition", "3"}, 2, "", "Použití: vorlen-kit ZDROJE"},
        {kit, {"zdroje", "--edition", "2"}, 2, "", "Použití: vorlen-kit"},
        {kit, {"zdroje", "vystup", "--edition", "2", "--no-sound"}, 2, "", "Použití: vorlen-kit"},
    };
    for (const auto& c : cases) {
        // The program's file name and the arguments label every failure message.
        const QString what = c.program.section(u'/', -1) + u' ' + c.arguments.join(u' ');
        QProcess p;
        p.start(c.program, c.arguments);
        // Each run gets 30 seconds, and a run that has not finished by then fails the case.
        ASSERT_TRUE(p.waitForFinished(30000)) << what.toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what.toStdString();
        // On a wrong exit code, the error stream is printed as well to show why.
        EXPECT_EQ(p.exitCode(), c.exitCode) << what.toStdString() << "\n" << err.toStdString();
        // An empty expected prefix means the stream must be empty. Otherwise the stream has to
        // start with that prefix.
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out))
            << what.toStdString() << "\n"
            << out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? err.isEmpty() : err.startsWith(c.err))
            << what.toStdString() << "\n"
            << err.toStdString();
    }
    // The help names every option of the tool.
    for (const auto& [program, options] :
         {std::pair{results, QStringList{"--csv <SOUBOR>", "--pdf <SOUBOR>", "--version"}},
          std::pair{kit, QStringList{"--edition <KURZ>", "--no-dictation", "--version"}}}) {
        QProcess p;
        // Every option listed in the pair must appear somewhere in the tool's --help output.
        p.start(program, {QStringLiteral("--help")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& option : options)
            EXPECT_TRUE(help.contains(option)) << option.toStdString() << "\n"
                                               << help.toStdString();
    }
}
