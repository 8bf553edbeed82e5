// The school bell schedule: the input is the file "zvoneni"; the bell panel is computed for
// times around every bell it lists.
#include "support.h"

#include "core/clock.h"

#include <algorithm>

namespace {
constexpr int EndOfDay = 2400;

bool isClockTime(int hhmm) {
    return hhmm >= 0 && hhmm <= EndOfDay && hhmm % 100 < 60;
}

int minutesOf(int hhmm) {
    return hhmm / 100 * 60 + hhmm % 100;
}

void checkPanel(const std::vector<int>& bells, int now) {
    const BellPanelText panel = computeBellPanel(bells, now);
    if (!isClockTime(now) || now == EndOfDay) return;
    // The next bell is the first listed at or after now; the schedule always ends with 2400.
    const int bell = *std::find_if(bells.begin(), bells.end(), [now](int b) { return b >= now; });
    if (!isClockTime(bell)) return;
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    FUZZ_CHECK(panel.when == QStringLiteral("Zvonit bude v %1:%2 hodin")
                                 .arg(twoDigits(bell / 100), twoDigits(bell % 100)));
    const int left = minutesOf(bell) - minutesOf(now);
    FUZZ_CHECK(left >= 0);
    FUZZ_CHECK(
        panel.remaining ==
        QStringLiteral("Do zvonění chybí %1:%2 minut").arg(left / 60, 2).arg(twoDigits(left % 60)));
    FUZZ_CHECK(panel.urgent == (left < 6));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> bells = {1};
    if (!parseBellSchedule(text, bells)) {
        FUZZ_CHECK(bells.empty());
        return 0;
    }
    // At most 29 bells, then the closing 2400 and nothing after it.
    FUZZ_CHECK(!bells.empty() && bells.size() <= 30 && bells.back() == EndOfDay);
    FUZZ_CHECK(std::count(bells.begin(), bells.end(), EndOfDay) == 1);

    for (const int now : {0, 759, 1200, 2359})
        checkPanel(bells, now);
    for (const int bell : bells)
        for (const int now : {bell - 1, bell, bell + 1})
            checkPanel(bells, now);
    return 0;
}
