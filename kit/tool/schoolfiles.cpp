/*
 * Turns the two common settings sources into the bytes of their workstation files. Both builders
 * skip blank and comment lines and report each bad line through SourceFile::problem. Each produces
 * bytes only when it added no problem itself, compared against the problem count on entry, so
 * earlier problems from other files do not stop it.
 */
#include "tool/schoolfiles.h"

#include <QRegularExpression>
#include <optional>

// Example: "template hidden" and "sound on" give a 1027-byte zeroed file with byte 1024 = 1 and
// byte 1026 = 1. A repeated keyword silently overwrites the earlier value.
bool buildSettingsFile(const SourceFile& source, std::string& bytes, Problems& problems) {
    // Keyword, the two accepted values and the byte each stores at its offset.
    struct Switch {
        const char* keyword;
        std::size_t offset;
        const char* yes;
        const char* no;
        char yesByte, noByte;
        std::optional<char> value;
    };
    // Each value starts empty, so a missing line can be told apart from one set to the zero byte.
    Switch switches[] = {
        {"template", 1024, "shown", "hidden", 0, 1, {}},
        {"sound", 1026, "on", "off", 1, 0, {}},
    };
    const std::size_t before = problems.size();
    for (int i = 0; i < source.lines.size(); ++i) {
        const QString line = source.lines[i].trimmed();
        if (line.isEmpty() || isComment(line)) continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        Switch* found = nullptr;
        for (Switch& s : switches)
            if (words.size() == 2 && words[0] == QLatin1String(s.keyword)) found = &s;
        if (!found) {
            source.problem(problems, i + 1,
                           QStringLiteral("očekávám „template shown|hidden“ nebo „sound on|off“"));
            continue;
        }
        if (words[1] == QLatin1String(found->yes))
            found->value = found->yesByte;
        else if (words[1] == QLatin1String(found->no))
            found->value = found->noByte;
        else
            source.problem(
                problems, i + 1,
                QStringLiteral("%1 smí být %2 nebo %3").arg(found->keyword, found->yes, found->no));
    }
    // A missing line is reported only when no line had a problem, so a misspelled value is not
    // reported a second time as missing.
    for (const Switch& s : switches)
        if (!s.value && problems.size() == before)
            source.problem(problems, 0, QStringLiteral("chybí řádek „%1“").arg(s.keyword));
    if (problems.size() != before) return false;
    bytes.assign(SettingsFileSize, '\0');
    for (const Switch& s : switches)
        bytes[s.offset] = *s.value;
    return true;
}

// Example: "7:05 first bell" becomes "705\r\n". The captures are read before the match is tested:
// on no match they are empty and convert to 0, and the test below refuses the line anyway.
bool buildBellSchedule(const SourceFile& source, std::string& bytes, Problems& problems) {
    static const QRegularExpression TimeLine(QStringLiteral("^(\\d{1,2}):(\\d\\d)(\\s.*)?$"));
    const std::size_t before = problems.size();
    bytes.clear();
    int previous = -1;
    int count = 0;
    for (int i = 0; i < source.lines.size(); ++i) {
        const QString line = source.lines[i].trimmed();
        if (line.isEmpty() || isComment(line)) continue;
        const auto match = TimeLine.match(line);
        const int hours = match.captured(1).toInt();
        const int minutes = match.captured(2).toInt();
        if (!match.hasMatch() || hours > 23 || minutes > 59) {
            source.problem(problems, i + 1,
                           QStringLiteral("očekávám čas zvonění H:MM od 0:00 do 23:59"));
            continue;
        }
        const int time = hours * 100 + minutes;
        // Strictly ascending: an equal time is refused as well. The line is still appended and
        // becomes the new previous time, so each later line is compared with it.
        if (time <= previous)
            source.problem(problems, i + 1,
                           QStringLiteral("časy zvonění musí jít vzestupně po sobě"));
        // The equality fires once, on the first time beyond MaxBellTimes, so only one problem is
        // reported however many extra lines follow.
        if (++count == MaxBellTimes + 1)
            source.problem(problems, i + 1,
                           QStringLiteral("nejvýše %1 časů zvonění").arg(MaxBellTimes));
        previous = time;
        bytes += std::to_string(time) + "\r\n";
    }
    if (problems.size() != before) return false;
    // 2400 is above every accepted time (at most 2359) and closes the list. A source without times
    // yields only "2400\r\n".
    bytes += "2400\r\n";
    return true;
}
