// Reads a .PIF font's header and draws its glyphs as a sheet.
#include "artport/views/font_view.h"

#include <algorithm>

namespace artport {

namespace {

constexpr std::size_t CELL_WIDTH_AT = 2, CELL_HEIGHT_AT = 3, BYTES_PER_ROW_AT = 4, ROWS_AT = 5,
                      MARKER_AT = 6;
constexpr int MAX_GLYPHS = 256;
constexpr std::size_t MAX_SHEET_PIXELS = std::size_t{1} << 26;

void draw_glyph(const PifFont& font, std::span<const uint8_t> record, int glyph,
                IndexedPicture& sheet) {
    const int left = glyph % SHEET_COLUMNS * font.bytes_per_row * 8;
    const int top = glyph / SHEET_COLUMNS * font.rows_per_character;
    const auto rows = record.subspan(1); // after the width byte
    for (int r = 0; r < font.rows_per_character; ++r) {
        for (int x = 0; x < font.bytes_per_row * 8; ++x) {
            const uint8_t byte = rows[static_cast<std::size_t>(r * font.bytes_per_row + x / 8)];
            sheet.pixels[static_cast<std::size_t>(top + r) * sheet.width + left + x] =
                static_cast<uint8_t>(byte >> (7 - x % 8) & 1);
        }
    }
}

} // namespace

common::Result<PifFont, std::string> read_pif(std::span<const uint8_t> bytes) {
    if (bytes.size() < PIF_HEADER_BYTES) {
        return common::fail("shorter than its 32-byte header (" + std::to_string(bytes.size()) +
                            " bytes)");
    }
    PifFont font;
    font.cell_width = bytes[CELL_WIDTH_AT];
    font.cell_height = bytes[CELL_HEIGHT_AT];
    font.bytes_per_row = bytes[BYTES_PER_ROW_AT];
    font.rows_per_character = bytes[ROWS_AT];
    font.marker = bytes[MARKER_AT];
    font.record_bytes = static_cast<std::size_t>(font.bytes_per_row * font.rows_per_character) + 1;
    const auto whole = static_cast<int>(
        std::min<std::size_t>((bytes.size() - PIF_HEADER_BYTES) / font.record_bytes, MAX_GLYPHS));
    font.glyphs_expected = font.marker == PIF_96_CHARACTERS    ? 96
                           : font.marker == PIF_256_CHARACTERS ? 256
                                                               : whole;
    font.glyphs_present = std::min(whole, font.glyphs_expected);
    return font;
}

common::Result<IndexedPicture, std::string> font_sheet(const PifFont& font,
                                                       std::span<const uint8_t> bytes) {
    if (font.record_bytes == 1 || font.glyphs_expected == 0) {
        return common::fail(std::string("its glyphs have no pixels"));
    }
    IndexedPicture sheet;
    sheet.width = SHEET_COLUMNS * font.bytes_per_row * 8;
    sheet.height =
        (font.glyphs_expected + SHEET_COLUMNS - 1) / SHEET_COLUMNS * font.rows_per_character;
    if (static_cast<std::size_t>(sheet.width) * sheet.height > MAX_SHEET_PIXELS) {
        return common::fail("a sheet of " + std::to_string(sheet.width) + " x " +
                            std::to_string(sheet.height) + " pixels is too large");
    }
    sheet.palette = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
    for (int glyph = 0; glyph < font.glyphs_present; ++glyph) {
        const auto record =
            bytes.subspan(PIF_HEADER_BYTES + glyph * font.record_bytes, font.record_bytes);
        draw_glyph(font, record, glyph, sheet);
    }
    return sheet;
}

} // namespace artport
