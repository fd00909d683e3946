// Reading and writing PNG sheets of glyphs, drawn by the sheet of the font view.
#include "artport/fonts/font_sheet_file.h"

#include "artport/readers/png_reader.h"
#include "artport/views/font_view.h"
#include "artport/writers/png_writer.h"

namespace artport {

namespace {

// Reads a PNG of glyph cells, SHEET_COLUMNS to a row, into a font by taking light opaque pixels as
// set, and draws a font as such a sheet through glyph_sheet. Reading needs the cell size from the
// caller and checks the picture against it before any glyph is made. The sheet's character numbers
// are not read: the font that comes back starts at character 0, each glyph as wide as its cell.
constexpr int LIGHT_FROM = 3 * 128; // red + green + blue

std::string size_text(CellSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

} // namespace

FontResult read_font_sheet(std::span<const uint8_t> png, CellSize cell) {
    // Comes first because the cell's sizes are divisors further down, and a size of 0 must not
    // reach them.
    if (auto fault = font_size_fault(cell.width, cell.height, 1)) {
        return common::fail(*fault);
    }
    // Leaves room for the label column, so that a labelled sheet is decoded and gets the fuller
    // message below. The height limit keeps width times height within MAX_FONT_BYTES.
    const int most_wide = SHEET_COLUMNS * cell.width + SHEET_LABEL_LEFT;
    const auto picture = read_png(png, most_wide, static_cast<int>(MAX_FONT_BYTES / most_wide));
    if (!picture) {
        const PngFault& fault = picture.error();
        return common::fail(fault.kind == PngFault::Kind::too_large
                                ? "a sheet of " + std::to_string(fault.width) + " x " +
                                      std::to_string(fault.height) + " pixels is not 16 cells of " +
                                      size_text(cell) + " across"
                                : fault.reason);
    }
    const RgbaPicture& sheet = picture.value();
    const int width = SHEET_COLUMNS * cell.width;
    if (sheet.width != width || sheet.height % cell.height != 0) {
        const bool labelled = sheet.width == width + SHEET_LABEL_LEFT &&
                              (sheet.height - SHEET_LABEL_TOP) % cell.height == 0;
        return common::fail("a sheet of " + std::to_string(sheet.width) + " x " +
                            std::to_string(sheet.height) + " pixels is not 16 cells of " +
                            size_text(cell) + " across and whole cells down" +
                            (labelled ? " (a sheet with labels? artport font writes one without, "
                                        "as does artport png --no-labels)"
                                      : ""));
    }
    BitmapFont font;
    font.width = cell.width;
    font.height = cell.height;
    const int count = sheet.height / cell.height * SHEET_COLUMNS;
    // The first check was for one glyph; this one is for the count the picture really holds,
    // before they are allocated.
    if (auto fault = font_size_fault(cell.width, cell.height, count)) {
        return common::fail(*fault);
    }
    font.glyphs.assign(static_cast<std::size_t>(count), font.blank());
    const int bytes_per_row = font.bytes_per_row();
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * sheet.width + x;
            const Rgb colour = sheet.colour(i);
            // The sum must reach 384: grey 128 is set and grey 127, with 381, is not. Pure red,
            // 255, stays clear, while yellow, 510, is set.
            if (!sheet.opaque(i) || colour.r + colour.g + colour.b < LIGHT_FROM) {
                continue;
            }
            // In cells of 8 x 16 the pixel at x 19, y 35 lies in the third cell of the third row
            // of cells, at its column 3 and row 3, so it sets 80h >> 3 = 10h.
            Glyph& glyph = font.glyphs[static_cast<std::size_t>(y / cell.height * SHEET_COLUMNS +
                                                                x / cell.width)];
            const int column = x % cell.width;
            glyph.rows[static_cast<std::size_t>(y % cell.height * bytes_per_row + column / 8)] |=
                static_cast<uint8_t>(0x80 >> (column % 8));
        }
    }
    return font;
}

FontBytes write_font_sheet(const BitmapFont& font, CellSize cell) {
    if (cell.width < font.width || cell.height < font.height) {
        return common::fail("its glyphs of " + std::to_string(font.width) + " x " +
                            std::to_string(font.height) + " pixels do not fit cells of " +
                            size_text(cell));
    }
    const SheetLayout layout{cell.width, cell.height, static_cast<int>(font.glyphs.size()),
                             font.first, SheetLabels::none};
    // The lambda holds the font by reference and hands out views of its rows, so the font must
    // stay alive and unchanged until glyph_sheet returns.
    const SheetGlyphs glyphs{font.width, font.height, [&](int g) {
                                 return std::span<const uint8_t>(
                                     font.glyphs[static_cast<std::size_t>(g)].rows);
                             }};
    const auto sheet = glyph_sheet(layout, glyphs);
    if (!sheet) {
        return common::fail(sheet.error());
    }
    return encode_png(sheet.value());
}

} // namespace artport
