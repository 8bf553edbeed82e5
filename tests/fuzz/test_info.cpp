// The test information file: the input is the file's bytes; the entries are indexed, the
// titles built and the description of every test drawn on a painter that only checks where
// the characters land.
#include "support.h"

#include "core/chartable.h"
#include "core/testinfo.h"

#include <algorithm>

namespace {
class CheckingPainter : public InfoPainter {
  public:
    void setColour(InfoColour colour) override {
        FUZZ_CHECK(colour == InfoColour::Black || colour == InfoColour::Navy ||
                   colour == InfoColour::Maroon || colour == InfoColour::Yellow);
    }
    // Characters land on the grid of the description, never left of or above it.
    void drawChar(int x, int y, std::uint8_t character) override {
        FUZZ_CHECK(x >= InfoLeft && (x - InfoLeft) % InfoCellWidth == 0);
        FUZZ_CHECK(y >= InfoTop && (y - InfoTop) % InfoCellHeight == 0);
        const auto cells = static_cast<long long>(TestInfoSize);
        FUZZ_CHECK(x - InfoLeft < cells * InfoCellWidth && y - InfoTop < cells * InfoCellHeight);
        // Control bytes switch colours and move the pen; an at sign starts the next entry.
        FUZZ_CHECK(character >= 32 && character != '@');
        ++drawn;
    }
    std::size_t drawn = 0;
};

bool markerAt(const std::vector<std::uint8_t>& text, std::size_t index, int n) {
    const std::size_t at = index - 1; // positions count from 1
    return at + 2 < text.size() && text[at] == '@' && text[at + 1] == '0' + n / 10 &&
           text[at + 2] == '0' + n % 10;
}

void checkIndex(const TestInfo& info) {
    for (int n = 0; n < FirstTest; ++n)
        FUZZ_CHECK(info.markerPosition(n) == 0);
    // Entries are found in increasing order, each the first marker after the one before; the
    // first missing marker ends the index.
    std::size_t previous = 0;
    bool ended = false;
    for (int n = FirstTest; n <= InfoMarkerCeiling; ++n) {
        const std::size_t index = info.markerPosition(n);
        if (index == 0) {
            ended = true;
            continue;
        }
        FUZZ_CHECK(!ended);
        FUZZ_CHECK(index > previous && markerAt(info.text(), index, n));
        // A later marker 77 replaces the first one, so only the others are the first found.
        for (std::size_t p = previous + 1; n < InfoMarkerCeiling && p < index; ++p)
            FUZZ_CHECK(!markerAt(info.text(), p, n));
        previous = index;
    }
}

void checkTitles(const TestInfo& info) {
    bool ended = false;
    for (int n = 0; n <= LastTest; ++n) {
        const std::string& title = info.title(n);
        if (title.empty()) {
            ended = ended || n >= FirstTest;
            continue;
        }
        // Titles follow markers that the index found too, and none is missing in between.
        FUZZ_CHECK(n >= FirstTest && !ended && info.markerPosition(n) != 0);
        FUZZ_CHECK(title.size() == static_cast<std::size_t>(TitleLength));
        for (std::size_t i = 0; i < title.size(); ++i) {
            const auto c = static_cast<std::uint8_t>(title[i]);
            FUZZ_CHECK(c >= 32 && (i % 2 == 1 || c == ' '));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TestInfo info(bytes);
    // A file longer than the buffer is cut to it, zeros follow a shorter one.
    std::vector<std::uint8_t> converted(TestInfoSize, 0);
    std::copy_n(data, std::min(size, TestInfoSize), converted.begin());
    convertInfoBytes(converted.data(), converted.size());
    FUZZ_CHECK(info.text() == converted);

    checkIndex(info);
    checkTitles(info);

    for (int n = 0; n <= 255; ++n) {
        CheckingPainter painter;
        info.draw(static_cast<std::uint8_t>(n), painter);
        // Only an entry that the index found has a description to draw.
        if (n > InfoMarkerCeiling || info.markerPosition(n) == 0) FUZZ_CHECK(painter.drawn == 0);
    }
    return 0;
}
