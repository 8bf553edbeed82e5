#include "core/clock.h"

#include "core/edition.h"
#include "core/grading.h"

#include <algorithm>
#include <cctype>

namespace {
// Two digits with a leading zero below 10; longer numbers keep all their digits.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

constexpr int EndOfDay = 2400;
constexpr std::size_t MaxBells = 30;

// The number at the start of a line, read as a text-file read of an integer reads it:
// leading blanks skipped, the number ended by a blank or the end of the line.
bool leadingNumber(const std::string& line, int& value) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    const std::size_t digits = i;
    long long v = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
        v = std::min(v * 10 + (line[i] - '0'), 1000000000LL);
    if (i == digits) return false;
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
    value = static_cast<int>(negative ? -v : v);
    return true;
}

bool blankLine(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}
} // namespace

QString clockCaption(int elapsedSeconds) {
    return QStringLiteral("Čas je  ") + twoDigits(elapsedSeconds / 60) + ":" +
           twoDigits(elapsedSeconds % 60);
}

bool parseBellSchedule(const std::string& text, std::vector<int>& bells) {
    bells.clear();
    std::size_t pos = 0;
    // The list always ends with 2400: read at most 29 bells before it.
    while (pos < text.size() && bells.size() < MaxBells - 1) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A read of a number passes over empty lines to the next number.
        if (blankLine(line)) continue;
        int value = 0;
        if (!leadingNumber(line, value)) {
            bells.clear();
            return false;
        }
        if (value == EndOfDay) break;
        bells.push_back(value);
    }
    bells.push_back(EndOfDay);
    return true;
}

BellPanelText computeBellPanel(const std::vector<int>& bells, int nowHhmm) {
    int bell = EndOfDay;
    for (int b : bells) {
        if (b >= nowHhmm) {
            bell = b;
            break;
        }
    }
    int bellHours = bell / 100, bellMinutes = bell % 100;
    const int nowHours = nowHhmm / 100, nowMinutes = nowHhmm % 100;
    BellPanelText panel;
    panel.when = QStringLiteral("Zvonit bude v ") + twoDigits(bellHours) + ":" +
                 twoDigits(bellMinutes) + QStringLiteral(" hodin");
    if (bellMinutes < nowMinutes) {
        --bellHours;
        bellMinutes += 60;
    }
    const int hoursLeft = bellHours - nowHours, minutesLeft = bellMinutes - nowMinutes;
    panel.urgent = hoursLeft == 0 && minutesLeft < 6;
    panel.remaining = QStringLiteral("Do zvonění chybí ") + QStringLiteral("%1").arg(hoursLeft, 2) +
                      ":" + twoDigits(minutesLeft) + QStringLiteral(" minut");
    return panel;
}

int metronomeInterval(int tempo) {
    return static_cast<int>(roundHalfEven(60000.0 / tempo));
}

int tempoOfInterval(int intervalMs) {
    return static_cast<int>(roundHalfEven(60000.0 / intervalMs));
}

int startTempo(int testNumber) {
    return thresholdsOfTest(ThisCourse, testNumber).fair;
}
