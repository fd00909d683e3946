// Builds the sample fonts from the ROM font's 8 x 16 glyphs.
#include "samples/pif_samples.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace samples {
namespace {

// Choosing glyphs and laying out bytes are separate steps: pif_samples lists which ROM character
// fills each of the 96 places, and pif_font turns one such list into a file. pif_font and
// filled_pif_font start from the same header, so both give 32 + 96 * 17 = 1664 bytes.
constexpr std::size_t PIF_NAME_BYTES = PIF_HEADER_BYTES - PIF_NAME_AT;

// Consecutive ROM characters: first, first + 1, ... count of them.
struct CodeRun {
    int first;
    int count;
};

PifSample sample(std::string name, std::string title, std::initializer_list<CodeRun> runs) {
    PifSample result{std::move(name), std::move(title), {}};
    // Places the runs do not reach stay blank: BOX.PIF names 32 + 32 = 64 characters, so its
    // glyphs 64 to 95 keep this value.
    result.codes.fill(PIF_BLANK_GLYPH);
    std::size_t at = 0;
    for (const CodeRun& run : runs) {
        for (int i = 0; i < run.count && at < result.codes.size(); ++i) {
            result.codes[at++] = run.first + i;
        }
    }
    return result;
}

} // namespace

std::vector<PifSample> pif_samples() {
    return {
        sample("LATIN.PIF", "Latin 8x16", {{32, 96}}),
        sample("GREEK.PIF", "Greek and signs 8x16", {{160, 96}}),
        sample("BOX.PIF", "Signs and accents 8x16", {{0, 32}, {128, 32}}),
    };
}

namespace {

// The header of a 96-character font of 8 x 16 cells, its free bytes 0.
std::vector<uint8_t> pif_header() {
    std::vector<uint8_t> file(PIF_HEADER_BYTES, 0);
    file[PIF_CELL_WIDTH_AT] = PIF_CELL_WIDTH;
    file[PIF_CELL_HEIGHT_AT] = PIF_CELL_HEIGHT;
    file[PIF_BYTES_PER_ROW_AT] = PIF_BYTES_PER_ROW;
    file[PIF_ROWS_AT] = PIF_ROWS;
    file[PIF_KIND_AT] = PIF_96_CHARACTERS;
    return file;
}

} // namespace

std::vector<uint8_t> filled_pif_font(uint8_t fill) {
    std::vector<uint8_t> file(PIF_HEADER_BYTES + PIF_GLYPHS * PIF_RECORD_BYTES, fill);
    // The header replaces only the first 32 bytes, so fill stays in the records, their width bytes
    // included.
    const std::vector<uint8_t> header = pif_header();
    std::copy(header.begin(), header.end(), file.begin());
    return file;
}

std::vector<uint8_t> pif_font(const PifSample& sample, const pc::RomFonts& fonts) {
    std::vector<uint8_t> file = pif_header();
    // At most 24 of the 25 free bytes are used, so a zero always follows the title.
    const std::size_t title_bytes = std::min(sample.title.size(), PIF_NAME_BYTES - 1);
    std::copy_n(sample.title.begin(), title_bytes, file.begin() + PIF_NAME_AT);
    for (const int code : sample.codes) {
        file.push_back(PIF_CELL_WIDTH);
        if (code == PIF_BLANK_GLYPH) {
            // The width byte is already in place, so 16 zero rows complete the 17-byte record.
            file.insert(file.end(), PIF_RECORD_BYTES - 1, 0);
            continue;
        }
        const auto rows = fonts.glyph(PIF_CELL_HEIGHT, static_cast<uint8_t>(code));
        file.insert(file.end(), rows.begin(), rows.end());
    }
    return file;
}

} // namespace samples
