// The palette's and the font's bytes go out as they stand; only the blocks and defines are made.
#include "artport/exports/palette_font_arrays.h"

#include "artport/views/font_view.h"

namespace artport {

namespace {

// Turns a palette or a font into an Export with one flat array, whose SIZE define is both its
// dimension and its byte count. Each function checks its input first and fails with a reason, then
// cuts the bytes into commented blocks without changing or reordering them. The palette's figures
// are fixed here, while the font's come from what read_pif finds in its header.
constexpr std::size_t COLOURS = 256;
constexpr std::size_t COLOURS_PER_BLOCK = 16;
constexpr std::size_t DAC_BYTES = 3;
constexpr int FIRST_OF_96 = 32; // a 96-character font draws characters 32 to 127

} // namespace

common::Result<Export, std::string> palette_export(std::span<const uint8_t> bytes) {
    constexpr std::size_t size = COLOURS * DAC_BYTES;
    // Tested before any subspan, which needs its range to lie inside the bytes. Bytes after the
    // 768 are ignored.
    if (bytes.size() < size) {
        return common::fail("not a palette file of " + std::to_string(size) + " bytes (" +
                            std::to_string(bytes.size()) + " bytes)");
    }
    // The inner braces make one empty group, which groups[0] below needs to exist.
    DataArray array{"", {"SIZE"}, {}, {{}}};
    for (std::size_t first = 0; first < COLOURS; first += COLOURS_PER_BLOCK) {
        // Colours 16 to 31, for example, are the 48 bytes from offset 48.
        const auto from = bytes.subspan(first * DAC_BYTES, COLOURS_PER_BLOCK * DAC_BYTES);
        array.groups[0].push_back(Block{"colours " + std::to_string(first) + " to " +
                                            std::to_string(first + COLOURS_PER_BLOCK - 1) +
                                            ": red, green, blue (0 to 63)",
                                        {from.begin(), from.end()}});
    }
    return Export{{{"COLOURS", COLOURS}, {"SIZE", size}}, {std::move(array)}};
}

common::Result<Export, std::string> font_export(std::span<const uint8_t> bytes) {
    auto read = read_pif(bytes);
    if (!read) {
        return common::fail(read.error());
    }
    const PifFont& font = read.value();
    if (font.glyphs_present == 0) {
        return common::fail("holds no whole glyph record of " + std::to_string(font.record_bytes) +
                            " bytes after its header");
    }
    // The second glyph is thus character 33 in a 96-character font and character 1 in another.
    const int first = font.marker == PIF_96_CHARACTERS ? FIRST_OF_96 : 0;
    DataArray array{"", {"SIZE"}, {}, {{}}};
    for (int glyph = 0; glyph < font.glyphs_present; ++glyph) {
        // Records follow the header without gaps; glyphs_present must count only whole ones for
        // the range to fit.
        const auto record =
            bytes.subspan(PIF_HEADER_BYTES + glyph * font.record_bytes, font.record_bytes);
        array.groups[0].push_back(
            Block{"character " + std::to_string(first + glyph) + ": its width, then its rows",
                  {record.begin(), record.end()}});
    }
    const auto count = static_cast<std::size_t>(font.glyphs_present);
    return Export{{{"CELL_WIDTH", static_cast<std::size_t>(font.cell_width)},
                   {"CELL_HEIGHT", static_cast<std::size_t>(font.cell_height)},
                   {"BYTES_PER_ROW", static_cast<std::size_t>(font.bytes_per_row)},
                   {"ROWS_PER_CHARACTER", static_cast<std::size_t>(font.rows_per_character)},
                   {"GLYPHS", count},
                   {"FIRST_CHARACTER", static_cast<std::size_t>(first)},
                   {"RECORD_SIZE", font.record_bytes},
                   {"SIZE", count * font.record_bytes}},
                  {std::move(array)}};
}

} // namespace artport
