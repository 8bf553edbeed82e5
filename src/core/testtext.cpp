/*
 * Checks and reads a test file. Both functions first pass the stored bytes through withCrLf, so
 * bare LF line ends count as CR LF, and both stop at the first '&' or '~'. checkTestTextBytes
 * looks at the raw Kamenicky bytes and reports the first fault in Czech. readTestParagraph then
 * converts the high bytes and splits the text into CR-ended lines, relying on the check having
 * passed.
 */
#include "core/testtext.h"

#include "core/chartable.h"

#include <algorithm>
#include <utility>

namespace {
bool isEndMarker(std::uint8_t c) {
    return c == '&' || c == '~';
}

// Files saved with bare LF line ends are read as if they had CR LF.
std::string withCrLf(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR is inserted only before an LF that has none in front of it: "a\nb" becomes
        // "a\r\nb", while CR LF pairs pass unchanged.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.push_back('\r');
        out.push_back(bytes[i]);
    }
    return out;
}
} // namespace

std::string testFileName(int testNumber) {
    return "Test" + std::to_string(testNumber);
}

TestTextCheck checkTestTextBytes(const std::string& stored) {
    // The size limit applies to the bytes as stored, before any CR is added.
    if (stored.size() > TestTextSize)
        return {false, QStringLiteral("Soubor je delší než %1 bajtů.").arg(TestTextSize)};
    const std::string bytes = withCrLf(stored);
    // Only the text before the first end marker is checked; nothing after it is looked at.
    const auto markerAt = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return isEndMarker(static_cast<std::uint8_t>(c));
    });
    const std::size_t end = static_cast<std::size_t>(markerAt - bytes.begin());
    int line = 1;
    int length = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        if (c == '\r') {
            // A CR must be followed by an LF before the marker. The LF is skipped with it, so each
            // CR LF pair closes one line and starts the count of the next.
            if (i + 1 >= end || bytes[i + 1] != '\n')
                return {false, QStringLiteral("Řádek %1 nekončí znaky CR LF.").arg(line)};
            ++i;
            ++line;
            length = 0;
            continue;
        }
        // Judged after the conversion: a byte that becomes a control character (DOS 221
        // becomes 0) would stand in the template where no key can match it.
        const std::uint8_t shown = convertDosByte(c);
        if (shown < 32 || shown == 127)
            return {false, QStringLiteral("Řádek %1 obsahuje řídicí znak %2, který nelze napsat.")
                               .arg(line)
                               .arg(c)};
        // length counts the characters of the current line without its CR LF, so the 65th
        // character fails.
        if (++length > MaxLineLength)
            return {false,
                    QStringLiteral("Řádek %1 je delší než %2 znaků.").arg(line).arg(MaxLineLength)};
    }
    // A nonzero length here means the last line had no CR LF. With a marker present, the marker
    // follows text on the same line: "ab&" gives end 2 and length 2 and fails here, while
    // "ab\r\n&" ends with length 0 and passes.
    if (length > 0 && end < bytes.size())
        return {false, QStringLiteral("Řádek %1 obsahuje znak %2 uprostřed řádku; ten ukončuje "
                                      "text testu a smí stát jen na začátku řádku.")
                           .arg(line)
                           .arg(QChar(bytes[end]))};
    if (length > 0) return {false, QStringLiteral("Řádek %1 nekončí znaky CR LF.").arg(line)};
    // line is still 1 when no CR LF came before the marker, as in an empty file or one that starts
    // with '&'.
    if (line == 1) return {false, QStringLiteral("Text testu nemá žádný řádek.")};
    return {};
}

TestParagraph readTestParagraph(const std::string& stored) {
    std::string bytes = withCrLf(stored);
    convertHighBytes(bytes);
    TestParagraph paragraph;
    const auto marker = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return isEndMarker(static_cast<std::uint8_t>(c));
    });
    // Without a marker the line ends are soft.
    paragraph.hardLineEnds = marker != bytes.end() && *marker == '~';
    std::string line;
    for (auto it = bytes.begin(); it != marker; ++it) {
        const auto c = static_cast<std::uint8_t>(*it);
        // LF bytes are left out of the lines and of the stroke count. The CR stays as each line's
        // last character and is weighed like any other byte.
        if (c == '\n') continue;
        // The count wraps as the 16-bit counter it is shown from always did.
        paragraph.strokes = static_cast<std::uint16_t>(paragraph.strokes + strokeWeight(c));
        line.push_back(static_cast<char>(c));
        // std::exchange hands over the finished line and leaves line empty for the next.
        if (c == '\r') paragraph.lines.push_back(std::exchange(line, {}));
    }
    return paragraph;
}
