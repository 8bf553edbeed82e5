/*
 * Builds a test file from its source. Every line but the last is typed text, checked and converted
 * by convertLine. The last line is the end rule, appended after the final CR LF. All lines are
 * checked so each bad line gets reported, then the assembled bytes go through the program's own
 * check. nominalStrokes and typedText read the results for dictation.
 */
#include "tool/testfile.h"

#include "core/chartable.h"
#include "core/testtext.h"

namespace {
bool isEndMarker(QChar c) {
    return c == u'&' || c == u'~';
}

// Converts one typed line, refusing what the student could not type or the program
// would not count.
bool convertLine(const SourceFile& source, int lineNumber, const QString& line, std::string& dos,
                 Problems& problems) {
    // Records the problem at the line and returns false, so each check ends the line with exactly
    // one problem.
    auto refuse = [&](const QString& what) {
        source.problem(problems, lineNumber, what);
        return false;
    };
    // Inside a line these would end the text early; nominalStrokes also stops at the first of
    // them.
    for (const QChar c : line)
        if (isEndMarker(c))
            return refuse(QStringLiteral("znak %1 ukončuje text testu, uvnitř řádku být nesmí")
                              .arg(nameOfChar(c)));
    QChar bad;
    if (!toKamenicky(line, dos, bad))
        return refuse(
            QStringLiteral("znak %1 kódová stránka Kamenických neobsahuje").arg(nameOfChar(bad)));
    // Relies on toKamenicky giving one byte per character, so dos[i] pairs with line[i] in the
    // message.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (strokeWeight(convertDosByte(static_cast<std::uint8_t>(dos[i]))) == 0)
            return refuse(QStringLiteral("znak %1 program při psaní nezapočítá (váha 0 úhozů)")
                              .arg(nameOfChar(line[i])));
    // Measured in UTF-16 units, which matches the byte count after conversion.
    if (line.size() > MaxLineLength)
        return refuse(QStringLiteral("řádek má %1 znaků, nejvýše smí mít %2")
                          .arg(line.size())
                          .arg(MaxLineLength));
    return true;
}
} // namespace

bool buildTestFile(const SourceFile& source, std::string& bytes, Problems& problems) {
    const QStringList& lines = source.lines;
    const int count = static_cast<int>(lines.size());
    // At least one text line plus the rule line are needed.
    if (count < 2) {
        source.problem(problems, 0,
                       QStringLiteral("text testu potřebuje aspoň jeden řádek a za ním řádek "
                                      "s pravidlem konce řádku (& nebo ~)"));
        return false;
    }
    const QString& rule = lines.last();
    // Compared exactly, without trimming, so "& " is refused.
    if (rule != QStringLiteral("&") && rule != QStringLiteral("~")) {
        source.problem(problems, count,
                       QStringLiteral("poslední řádek smí obsahovat jen pravidlo konce řádku "
                                      "& nebo ~, obsahuje „%1“")
                           .arg(rule));
        return false;
    }
    const std::size_t before = problems.size();
    bytes.clear();
    // Stops before the last line, the rule. A bad line is left out but checking continues, so
    // later lines are still reported.
    for (int i = 0; i + 1 < count; ++i) {
        std::string dos;
        if (convertLine(source, i + 1, lines[i], dos, problems)) bytes += dos + "\r\n";
    }
    if (problems.size() != before) return false;
    // Example: lines "ahoj" and "&" give "ahoj\r\n&".
    bytes += rule.toStdString();
    // The program's own check, so that nothing the program would refuse is written.
    const TestTextCheck check = checkTestTextBytes(bytes);
    if (!check.ok) {
        source.problem(problems, 0, check.problem);
        return false;
    }
    return true;
}

// Each byte is converted back before comparing, and counting stops at the first end marker, which
// is the rule. \n bytes add nothing; every other byte adds its stroke weight.
int nominalStrokes(const std::string& testBytes) {
    int total = 0;
    for (const char ch : testBytes) {
        const std::uint8_t c = convertDosByte(static_cast<std::uint8_t>(ch));
        if (c == '&' || c == '~') break;
        if (c != '\n') total += strokeWeight(c);
    }
    return total;
}

QString typedText(const SourceFile& source) {
    // Drops only the rule line; buildTestFile guarantees at least one text line remains.
    return source.lines.mid(0, source.lines.size() - 1).join(u'\n');
}
