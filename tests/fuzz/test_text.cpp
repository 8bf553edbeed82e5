// The test text: the input is the file "Test" + N, checked and read into its paragraph as
// the typing screen does before a run.
#include "support.h"

#include "core/chartable.h"
#include "platform/messagebox.h"
#include "storage/testfile.h"

#include <algorithm>

namespace {
// The file as the loader reads it: a bare LF counts as CR LF.
std::string withCrLf(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
        out += bytes[i];
    }
    return out;
}

bool isMarker(char c) {
    return c == '&' || c == '~';
}

// What an accepted file guarantees once its LF line ends are read as CR LF: every line
// before the marker is typeable after the conversion and ends with CR LF.
void checkAcceptedText(const std::string& file) {
    FUZZ_CHECK(file.size() <= TestTextSize);
    const std::string text = withCrLf(file);
    const std::size_t end = std::find_if(text.begin(), text.end(), isMarker) - text.begin();
    FUZZ_CHECK(end >= 2 && text.compare(end - 2, 2, "\r\n") == 0);
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == '\r') {
            FUZZ_CHECK(text[i + 1] == '\n');
            FUZZ_CHECK(i - lineStart <= static_cast<std::size_t>(MaxLineLength));
            lineStart = i + 2;
            ++i;
        } else {
            const std::uint8_t shown = convertDosByte(c);
            FUZZ_CHECK(shown >= 32 && shown != 127);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    // The check judges the file as stored; the loader reads a bare LF as CR LF.
    const TestTextCheck check = checkTestTextBytes(file);
    if (check.ok) checkAcceptedText(file);
    FUZZ_CHECK(check.ok == check.problem.isEmpty());
    const std::string text = withCrLf(file);

    const ScratchDir dir;
    dir.write("Test17", file);
    clearShownMessages();
    const std::optional<TestParagraph> paragraph = loadTestParagraph(17);
    FUZZ_CHECK(paragraph.has_value() == check.ok);
    // A refused file is reported in one box.
    FUZZ_CHECK(shownMessages().size() == (paragraph ? 0u : 1u));
    if (!paragraph) return 0;

    std::string converted = text;
    convertHighBytes(converted);
    // The paragraph runs to the first marker, or to the end of the file; its lines are the
    // converted lines with their CR and without their LF.
    const auto end = std::find_if(converted.begin(), converted.end(), isMarker);
    std::string joined;
    for (const std::string& line : paragraph->lines) {
        FUZZ_CHECK(!line.empty() && line.back() == '\r');
        FUZZ_CHECK(line.find('\r') == line.size() - 1 && line.find('\n') == std::string::npos);
        joined += line + '\n';
    }
    FUZZ_CHECK(joined == std::string(converted.begin(), end));
    unsigned strokes = 0;
    for (auto it = converted.begin(); it != end; ++it)
        if (*it != '\n') strokes += strokeWeight(static_cast<std::uint8_t>(*it));
    FUZZ_CHECK(paragraph->strokes == static_cast<std::uint16_t>(strokes));
    FUZZ_CHECK(paragraph->hardLineEnds == (end != converted.end() && *end == '~'));
    return 0;
}
