// vorlen-results CLASS_DIR [--csv FILE] [--pdf FILE]
// Prints the results of every student file of a class directory, both courses; optionally
// writes them as CSV for a spreadsheet and as a printable PDF report. Exit code 0 when every
// file was read whole, 2 when something in a file was reported, 1 for usage and I/O errors.
#include "core/classresults.h"
#include "platform/commandline.h"
#include "platform/reportfile.h"
#include "platform/runtimedir.h"
#include "reports/classpdf.h"
#include "storage/classdirectory.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace {
int usage(QTextStream& err) {
    err << "Použití: vorlen-results ADRESÁŘ_TŘÍDY [--csv SOUBOR] [--pdf SOUBOR]\n";
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    // The PDF report is drawn with fonts, which need a GUI application but no display; the
    // table and the CSV file need neither.
    const bool drawsPdf = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        const std::string_view option(arg);
        return option == "--pdf" || option.starts_with("--pdf=");
    });
    std::optional<PrivateRuntimeDir> runtimeDir;
    std::unique_ptr<QCoreApplication> app;
    if (drawsPdf) {
        runtimeDir.emplace();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral(VORLEN_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vypíše výsledky na známku ze všech souborů žáků (tfil.*, tfil2.*) v "
                       "adresáři třídy."));
    const QCommandLineOption csvOption(QStringLiteral("csv"),
                                       QStringLiteral("Zapíše výsledky také jako CSV."),
                                       QStringLiteral("SOUBOR"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
                                       QStringLiteral("Zapíše tisknutelnou zprávu v PDF."),
                                       QStringLiteral("SOUBOR"));
    parser.addOptions({csvOption, pdfOption});
    parser.addPositionalArgument(QStringLiteral("ADRESÁŘ_TŘÍDY"),
                                 QStringLiteral("Adresář se soubory žáků."));
    if (const CommandLine read = parseCommandLine(parser, out); read != CommandLine::Run)
        return read == CommandLine::Answered ? 0 : usage(err);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || positional[0].isEmpty()) return usage(err);
    const QString classDir = positional[0];
    const QString csvFile = parser.value(csvOption), pdfFile = parser.value(pdfOption);

    std::vector<ClassStudent> students;
    Problems problems;
    QString error;
    if (!readClassDirectory(classDir, students, problems, error)) {
        err << "vorlen-results: " << error << "\n";
        return 1;
    }
    for (const Problem& problem : problems)
        err << problem.text() << "\n";
    if (students.empty()) {
        err << "vorlen-results: v adresáři " << classDir
            << (problems.empty() ? " nejsou soubory žáků (tfil.*, tfil2.*).\n"
                                 : " nelze přečíst žádný soubor žáka.\n");
        return 1;
    }
    // The reports are opened before anything is printed, so that a refused target ends the
    // run at once; the class directory holds the students' own files and gets none of them.
    QFile csv, pdf;
    for (const auto& [target, file] : {std::pair{csvFile, &csv}, std::pair{pdfFile, &pdf}})
        if (!target.isEmpty() && !openReportFile(target, classDir, *file, error)) {
            err << "vorlen-results: " << error << "\n";
            return 1;
        }

    writeClassTable(students, out);
    out.flush();
    const auto written = [&](const QString& target, QFile& file, bool wrote) {
        if (wrote && file.flush()) return true;
        err << "vorlen-results: soubor " << target << " nelze zapsat: " << file.errorString()
            << "\n";
        return false;
    };
    if (csv.isOpen() && !written(csvFile, csv, writeClassCsv(students, csv))) return 1;
    if (pdf.isOpen() && !written(pdfFile, pdf, writeClassPdf(students, pdf))) return 1;
    return problems.empty() ? 0 : 2;
}
