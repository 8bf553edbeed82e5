/*
 * Loads a test file into the shared TestText buffer and measures its single paragraph.
 * LoadTestText reads the file and has CheckTestTextBytes judge it. Only then does it normalise the
 * line ends, copy the text in and convert it, so a refused file leaves the buffer as it was.
 * ScanParagraph must run after a successful load, because it reads TestText and TestTextLength to
 * fill in the figures of paragraph 1. ResetTestText zeroes all of these.
 */
#include "text/testtext.h"

#include "core/chartable.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cerrno>

namespace {
bool isEndMarker(std::uint8_t c) {
    return c == '&' || c == '~';
}

// Files saved with bare LF line ends are read as if they had CR LF.
std::string withCrLf(const std::string& bytes) {
    // Example: "ab\nc\r\n" becomes "ab\r\nc\r\n". An LF that already follows a CR gets nothing, so
    // a second pass changes nothing.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.push_back('\r');
        out.push_back(bytes[i]);
    }
    return out;
}
} // namespace

std::string TestFileName(int testNumber) {
    return "Test" + std::to_string(testNumber);
}

TestTextCheck CheckTestTextBytes(const std::string& stored) {
    // The size is judged as stored, before conversion, so the converted text is at most twice
    // TestTextSize and fits TestText.
    if (stored.size() > TestTextSize)
        return {false, QStringLiteral("Soubor je delší než %1 bajtů.").arg(TestTextSize)};
    const std::string bytes = withCrLf(stored);
    const auto markerAt = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return isEndMarker(static_cast<std::uint8_t>(c));
    });
    // end is the index of the first marker, or the size when there is none; bytes after the marker
    // are never checked.
    const std::size_t end = static_cast<std::size_t>(markerAt - bytes.begin());
    int line = 1;
    int length = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        if (c == '\r') {
            // After withCrLf every LF follows a CR, so only a CR not followed by an LF before end
            // fails, such as a CR right before the marker.
            if (i + 1 >= end || bytes[i + 1] != '\n')
                return {false, QStringLiteral("Řádek %1 nekončí znaky CR LF.").arg(line)};
            ++i;
            ++line;
            length = 0;
            continue;
        }
        // Judged after the conversion: a byte that becomes a control character (DOS 221
        // becomes 0) would stand in the template where no key can match it.
        const std::uint8_t shown = ConvertDosByte(c);
        if (shown < 32 || shown == 127)
            return {false, QStringLiteral("Řádek %1 obsahuje řídicí znak %2, který nelze napsat.")
                               .arg(line)
                               .arg(c)};
        // The CR is not counted, so a 64-character line followed by CR LF passes and a 65th
        // character fails.
        if (++length > MaxLineLength)
            return {false,
                    QStringLiteral("Řádek %1 je delší než %2 znaků.").arg(line).arg(MaxLineLength)};
    }
    // A nonzero length means the last line lacks CR LF. If a marker cut it short, as in "ab&", the
    // marker stands mid-line; otherwise the file ended without CR LF.
    if (length > 0 && end < bytes.size())
        return {false, QStringLiteral("Řádek %1 obsahuje znak %2 uprostřed řádku; ten ukončuje "
                                      "text testu a smí stát jen na začátku řádku.")
                           .arg(line)
                           .arg(QChar(bytes[end]))};
    if (length > 0) return {false, QStringLiteral("Řádek %1 nekončí znaky CR LF.").arg(line)};
    // line is still 1 only when no CR LF came before end, as with an empty file or one that starts
    // with "&".
    if (line == 1) return {false, QStringLiteral("Text testu nemá žádný řádek.")};
    return {};
}

bool LoadTestText(int testNumber) {
    const std::string name = TestFileName(testNumber);
    std::string bytes;
    int error = 0;
    if (!readFileBytes(name, bytes, error, TestTextSize * 2)) {
        reportIoError(error, QStringLiteral("Soubor: %1").arg(QString::fromStdString(name)));
        return false;
    }
    const TestTextCheck check = CheckTestTextBytes(bytes);
    if (!check.ok) {
        showMessage(QStringLiteral("Test %1 nelze psát.\n\nSoubor: %2\n%3")
                        .arg(testNumber)
                        .arg(QString::fromStdString(name))
                        .arg(check.problem),
                    QStringLiteral("Hlášení"), MsgIcon::Stop);
        return false;
    }
    bytes = withCrLf(bytes);
    std::copy(bytes.begin(), bytes.end(), TestText.begin());
    TestTextLength = bytes.size();
    // The whole array is converted, including any tail beyond this text.
    ConvertHighBytes(TestText.data(), TestText.size());
    return true;
}

void ScanParagraph() {
    // Paragraph 1 always starts at position 1, and its first byte is counted without being tested
    // as a marker.
    ParagraphStart[1] = 1;
    ParagraphLines[1] = 0;
    std::uint16_t total = 0;
    std::size_t p = 1;
    std::uint8_t ender = '&';
    for (;;) {
        const std::uint8_t c = TestTextAt(p);
        if (c == '\r') ++ParagraphLines[1];
        // Every byte except LF adds its stroke weight, so each line end counts once, through its
        // CR. Example: "ab\r\n&" stops before position 5 with 1 line and the weights of a, b and
        // CR.
        if (c != '\n') total = static_cast<std::uint16_t>(total + StrokeWeight(c));
        ++p;
        // A text without a marker ends with the loaded bytes, as if "&" stood there.
        if (p > TestTextLength || p > TestText.size()) break;
        if (isEndMarker(TestTextAt(p))) {
            ender = TestTextAt(p);
            break;
        }
    }
    // Only a '~' ending marks hard breaks; '&' or the end of the loaded bytes gives 0.
    ParagraphHardBreaks[1] = ender == '~' ? 1 : 0;
    ParagraphStrokes[1] = total;
}

void ResetTestText() {
    TestText.fill(0);
    TestTextLength = 0;
    ParagraphStart.fill(0);
    ParagraphLines.fill(0);
    ParagraphStrokes.fill(0);
    ParagraphHardBreaks.fill(0);
}
