/*
 * Builds the test information file in two passes over the source. The first pass groups lines into
 * entries, one per "@NN" marker line with the lines below it as its description. It converts
 * titles and descriptions to Kamenicky bytes and files every problem it finds without stopping.
 * The second pass checks description lengths and that each test of the course has an entry, and
 * bytes are written only when neither pass added a problem.
 */
#include "tool/infofile.h"

#include <QRegularExpression>
#include <cstdio>
#include <set>

namespace {
struct Entry {
    int number = 0;
    int line = 0;
    std::string title;
    std::vector<std::string> description;
};

// Only m, k or n reach this function, so anything other than m and k is n.
char colourByte(QChar code) {
    return code == u'm' ? 2 : code == u'k' ? 4 : 19;
}

// Converts one character shown in the menu; the at sign separates the entries.
bool convertShown(QChar c, std::string& out, QString& problem) {
    if (c == u'@') {
        problem = QStringLiteral("zavináč odděluje testy, v názvu ani popisu být nesmí");
        return false;
    }
    std::string dos;
    QChar bad;
    // Control characters are refused together with characters the code page lacks, with the same
    // message.
    if (c.unicode() < 32 || !toKamenicky(QString(c), dos, bad)) {
        problem =
            QStringLiteral("znak %1 kódová stránka Kamenických neobsahuje").arg(nameOfChar(c));
        return false;
    }
    out += dos;
    return true;
}

bool convertTitle(const QString& title, std::string& out, QString& problem) {
    out.clear();
    for (const QChar c : title)
        if (!convertShown(c, out, problem)) return false;
    // The length is counted in source characters after every character has converted, so a bad
    // character is reported before an overlong title.
    if (title.size() > MaxTitleLength) {
        problem =
            QStringLiteral("název testu má %1 znaků (i s mezerou před ním), nejvýše smí mít %2")
                .arg(title.size())
                .arg(MaxTitleLength);
        return false;
    }
    return true;
}

bool convertDescription(const QString& line, std::string& out, QString& problem) {
    out.clear();
    int shown = 0;
    char colour = 0; // the colour byte of the open highlight, 0 outside one

    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // A highlight opens with the colour byte and closes with the same byte; the braces and the
        // code are neither shown nor counted. For example, "{m:ab}c" gives the bytes 2, a, b, 2, c
        // and a width of 3.
        if (c == u'{') {
            const bool known = i + 2 < line.size() && QStringLiteral("mkn").contains(line[i + 1]) &&
                               line[i + 2] == u':';
            if (colour || !known) {
                problem = colour ? QStringLiteral("zvýraznění nelze vnořit")
                                 : QStringLiteral("zvýraznění se píše {m:…}, {k:…} nebo {n:…}");
                return false;
            }
            colour = colourByte(line[i + 1]);
            out += colour;
            i += 2;
        } else if (c == u'}') {
            if (!colour) {
                problem = QStringLiteral("znak „}“ nemá před sebou začátek zvýraznění");
                return false;
            }
            out += colour;
            colour = 0;
        } else {
            if (!convertShown(c, out, problem)) return false;
            ++shown;
        }
    }
    if (colour) {
        problem = QStringLiteral("zvýraznění není do konce řádku uzavřeno znakem „}“");
        return false;
    }
    if (shown > MaxDescriptionWidth) {
        problem = QStringLiteral("řádek popisu má %1 znaků, nejvýše smí mít %2")
                      .arg(shown)
                      .arg(MaxDescriptionWidth);
        return false;
    }
    return true;
}
} // namespace

bool buildInfoFile(const SourceFile& source, int firstTest, int lastTest, std::string& bytes,
                   Problems& problems) {
    static const QRegularExpression MarkerLine(QStringLiteral("^@(\\d\\d)(.*)$"));
    const std::size_t before = problems.size();
    std::vector<Entry> entries;
    for (int i = 0; i < source.lines.size(); ++i) {
        const QString& line = source.lines[i];
        const int lineNumber = i + 1;
        if (isComment(line)) continue;
        QString problem;
        if (line.startsWith(u'@')) {
            const auto match = MarkerLine.match(line);
            if (!match.hasMatch()) {
                source.problem(problems, lineNumber,
                               QStringLiteral("značka testu má tvar @NN a za ní název testu"));
                continue;
            }
            Entry entry{match.captured(1).toInt(), lineNumber, {}, {}};
            // An out-of-range or out-of-order entry is reported but still kept, so its title and
            // description lines are checked too and do not attach to the previous entry. Comparing
            // with the previous number also catches a duplicate marker.
            if (entry.number < firstTest || entry.number > lastTest)
                source.problem(problems, lineNumber,
                               QStringLiteral("test %1 do kurzu nepatří (testy %2 až %3)")
                                   .arg(entry.number)
                                   .arg(firstTest)
                                   .arg(lastTest));
            else if (!entries.empty() && entry.number <= entries.back().number)
                source.problem(problems, lineNumber,
                               QStringLiteral("popis testu %1 je mimo pořadí: stojí za popisem "
                                              "testu %2")
                                   .arg(entry.number)
                                   .arg(entries.back().number));
            if (!convertTitle(match.captured(2), entry.title, problem))
                source.problem(problems, lineNumber, problem);
            entries.push_back(std::move(entry));
        } else if (entries.empty()) {
            // Blank lines before the first marker are allowed; anything else there is reported.
            if (!line.trimmed().isEmpty())
                source.problem(problems, lineNumber,
                               QStringLiteral("text před první značkou testu @NN"));
        } else {
            std::string converted;
            if (!convertDescription(line, converted, problem))
                source.problem(problems, lineNumber, problem);
            // The converted line is kept even after a problem, so the entry's line count stays
            // right for the length check.
            entries.back().description.push_back(std::move(converted));
        }
    }
    std::set<int> present;
    for (Entry& entry : entries) {
        present.insert(entry.number);
        auto& lines = entry.description;
        // Trailing blank lines are dropped before counting; blank lines between description lines
        // are kept and counted.
        while (!lines.empty() && lines.back().empty())
            lines.pop_back();
        if (static_cast<int>(lines.size()) > MaxDescriptionLines)
            source.problem(problems, entry.line,
                           QStringLiteral("popis testu %1 má %2 řádků, nejvýše smí mít %3")
                               .arg(entry.number)
                               .arg(lines.size())
                               .arg(MaxDescriptionLines));
    }
    for (int n = firstTest; n <= lastTest; ++n)
        if (!present.count(n))
            source.problem(problems, 0,
                           QStringLiteral("chybí popis testu %1 (značka @%2)")
                               .arg(n)
                               .arg(n, 2, 10, QLatin1Char('0')));
    // Nothing is written while any problem from this call stands; problems that were already in
    // the list before the call do not count.
    if (problems.size() != before) return false;

    bytes.clear();
    for (const Entry& entry : entries) {
        // Four bytes hold "@", two digits and the terminator, since the marker pattern allows only
        // two-digit numbers.
        char marker[4];
        std::snprintf(marker, sizeof marker, "@%02d", entry.number);
        bytes += marker + entry.title + "\r\n";
        for (const std::string& line : entry.description)
            bytes += line + "\r\n";
    }
    bytes += std::string(InfoEndMarker) + "\r\n";
    return true;
}
