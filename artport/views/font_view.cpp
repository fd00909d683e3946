// Reads a .PIF font's header and draws glyphs as a sheet, its labels in digits of 3 x 5 pixels.
#include "artport/views/font_view.h"

#include <algorithm>

namespace artport {

namespace {

// Offsets of single bytes in the header, all below PIF_HEADER_BYTES, so the length check in
// read_pif covers every one of them.
constexpr std::size_t CELL_WIDTH_AT = 2, CELL_HEIGHT_AT = 3, BYTES_PER_ROW_AT = 4, ROWS_AT = 5,
                      MARKER_AT = 6;
constexpr int MAX_GLYPHS = 256;
// 67,108,864 pixels, one byte each in the sheet.
constexpr std::size_t MAX_SHEET_PIXELS = std::size_t{1} << 26;

// The hexadecimal digits, five rows of three pixels each (bit 2 the leftmost).
constexpr uint8_t DIGITS[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4},
};
constexpr int DIGIT_WIDTH = 3, DIGIT_HEIGHT = 5, DIGIT_STEP = DIGIT_WIDTH + 1;
// GLYPH_COLOUR is also the mask that picks out a pixel's bit in draw_glyph, so it has to stay 1.
constexpr uint8_t GLYPH_COLOUR = 1, LABEL_COLOUR = 2;
// The margins: two digits and a blank column on the left, a digit and a blank line on top,
// with a pixel before them.
constexpr int LEFT_MARGIN = 1 + 2 * DIGIT_STEP, TOP_MARGIN = 1 + DIGIT_HEIGHT + 1;
// Callers see the margins only through the header's constants; this ties them to the digit sizes:
// 1 + 2 * 4 = 9 and 1 + 5 + 1 = 7.
static_assert(LEFT_MARGIN == SHEET_LABEL_LEFT && TOP_MARGIN == SHEET_LABEL_TOP);

// The digit must be 0 to 15. Only set bits are painted, leaving what lies between them, and each
// pixel is checked against the sheet because in small cells a digit can reach past its edge.
void draw_digit(IndexedPicture& sheet, int digit, int left, int top) {
    for (int r = 0; r < DIGIT_HEIGHT; ++r) {
        for (int x = 0; x < DIGIT_WIDTH; ++x) {
            const int px = left + x, py = top + r;
            if ((DIGITS[digit][r] >> (DIGIT_WIDTH - 1 - x) & 1) != 0 && px >= 0 &&
                px < sheet.width && py >= 0 && py < sheet.height) {
                sheet.pixels[static_cast<std::size_t>(py) * sheet.width + px] = LABEL_COLOUR;
            }
        }
    }
}

void draw_labels(const SheetLayout& layout, int rows, IndexedPicture& sheet) {
    for (int column = 0; column < SHEET_COLUMNS; ++column) {
        // The digit is centred in its column: with cells 8 wide, column 3 starts at 9 + 24 + 2 =
        // 35.
        draw_digit(sheet, (layout.first_character + column) % 16,
                   LEFT_MARGIN + column * layout.cell_width + (layout.cell_width - DIGIT_WIDTH) / 2,
                   1);
    }
    for (int row = 0; row < rows; ++row) {
        // The remainder keeps the number to two hexadecimal digits. With first character 32, row 1
        // is 48, drawn as 3 and 0.
        const int number = (layout.first_character + row * SHEET_COLUMNS) % 256;
        // In cells lower than a digit the offset would be negative; the maximum starts the digit
        // at the cell's top instead.
        const int top = TOP_MARGIN + row * layout.cell_height +
                        std::max(0, (layout.cell_height - DIGIT_HEIGHT) / 2);
        draw_digit(sheet, number / 16, 1, top);
        draw_digit(sheet, number % 16, 1 + DIGIT_STEP, top);
    }
}

// Nothing is clipped here: the glyph must fit the sheet at left and top, and `rows` must hold
// height times bytes_per_row bytes.
void draw_glyph(const SheetGlyphs& glyphs, std::span<const uint8_t> rows, int left, int top,
                IndexedPicture& sheet) {
    const int bytes_per_row = (glyphs.width + 7) / 8;
    for (int r = 0; r < glyphs.height; ++r) {
        uint8_t* line = &sheet.pixels[static_cast<std::size_t>(top + r) * sheet.width + left];
        for (int x = 0; x < glyphs.width; ++x) {
            // Rows start on a whole byte. Pixel 9 of a row is in its second byte, shifted down by
            // 6.
            const uint8_t byte = rows[static_cast<std::size_t>(r * bytes_per_row + x / 8)];
            line[x] = static_cast<uint8_t>(byte >> (7 - x % 8) & GLYPH_COLOUR);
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
    // The extra byte is the glyph's width. It also keeps the size at 1 or more, so the division
    // below is never by zero.
    font.record_bytes = static_cast<std::size_t>(font.bytes_per_row * font.rows_per_character) + 1;
    // The division drops a record cut short at the end: with 17-byte records, 1,664 bytes hold
    // (1,664 - 32) / 17 = 96. Taking the minimum before the cast keeps the count within an int.
    const auto whole = static_cast<int>(
        std::min<std::size_t>((bytes.size() - PIF_HEADER_BYTES) / font.record_bytes, MAX_GLYPHS));
    // Without a known marker the font is taken to hold just the whole records found, so none count
    // as absent.
    font.glyphs_expected = font.marker == PIF_96_CHARACTERS    ? 96
                           : font.marker == PIF_256_CHARACTERS ? 256
                                                               : whole;
    font.glyphs_present = std::min(whole, font.glyphs_expected);
    return font;
}

common::Result<IndexedPicture, std::string> glyph_sheet(const SheetLayout& layout,
                                                        const SheetGlyphs& glyphs) {
    const bool labels = layout.labels == SheetLabels::hexadecimal;
    // Rounded up so that a last row only partly filled gets its space: 96 cells make 6 rows, 97
    // make 7.
    const int rows = (layout.cells + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    const std::size_t width =
        std::size_t{SHEET_COLUMNS} * layout.cell_width + (labels ? LEFT_MARGIN : 0);
    const std::size_t height =
        static_cast<std::size_t>(rows) * layout.cell_height + (labels ? TOP_MARGIN : 0);
    // Dividing the limit avoids a product that could overflow, and the test for zero height guards
    // the division.
    if (height != 0 && width > MAX_SHEET_PIXELS / height) {
        return common::fail("a sheet of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large");
    }
    IndexedPicture sheet;
    sheet.width = static_cast<int>(width);
    sheet.height = static_cast<int>(height);
    sheet.palette = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    sheet.pixels.assign(width * height, 0);
    const int left = labels ? LEFT_MARGIN : 0, top = labels ? TOP_MARGIN : 0;
    for (int cell = 0; cell < layout.cells; ++cell) {
        const auto rows_of_cell = glyphs.rows_of(cell);
        // An empty span leaves the cell at colour 0, which the sheet was filled with.
        if (!rows_of_cell.empty()) {
            draw_glyph(glyphs, rows_of_cell, left + cell % SHEET_COLUMNS * layout.cell_width,
                       top + cell / SHEET_COLUMNS * layout.cell_height, sheet);
        }
    }
    // The grey becomes colour 2, the LABEL_COLOUR that draw_digit writes, so it must follow black
    // and white. A sheet without labels keeps two colours.
    if (labels) {
        sheet.palette.push_back(Rgb{136, 136, 136});
        draw_labels(layout, rows, sheet);
    }
    return sheet;
}

common::Result<IndexedPicture, std::string>
font_sheet(const PifFont& font, std::span<const uint8_t> bytes, SheetLabels labels) {
    // A record of one byte is only the width byte, with no rows or no bytes in a row. No glyphs
    // are expected when the marker is unknown and no whole record follows the header.
    if (font.record_bytes == 1 || font.glyphs_expected == 0) {
        return common::fail(std::string("its glyphs have no pixels"));
    }
    // Cells are as wide as the stored rows, whatever cell_width the header gives.
    const int width = font.bytes_per_row * 8;
    const SheetLayout layout{width, font.rows_per_character, font.glyphs_expected,
                             font.glyphs_expected == 96 ? 32 : 0, labels};
    // The added 1 skips the record's width byte: with 17-byte records, cell 2 starts at 32 + 34 +
    // 1 = 67 and runs for 16 bytes. The spans point into `bytes` and the lambda refers to locals,
    // which is enough because glyph_sheet has copied the pixels by the time it returns.
    const SheetGlyphs glyphs{width, font.rows_per_character, [&](int cell) {
                                 return cell < font.glyphs_present
                                            ? bytes.subspan(PIF_HEADER_BYTES +
                                                                cell * font.record_bytes + 1,
                                                            font.record_bytes - 1)
                                            : std::span<const uint8_t>();
                             }};
    return glyph_sheet(layout, glyphs);
}

} // namespace artport
