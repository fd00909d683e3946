// Reading and writing .PIF fonts through the one reading of their header.
#include "artport/fonts/pif_font_file.h"

#include <algorithm>

#include "artport/views/font_view.h"

namespace artport {

namespace {

// Turns the bytes of a .PIF into a BitmapFont and back. Reading has read_pif parse the header,
// takes the glyph size from it and cuts the bytes behind it into records; the raw header travels
// on in the font's pif_header. Writing checks the limits and places the glyphs first, then builds
// the header, from the kept one where it still fits, and appends the records, so that sizes and
// widths are checked before they are narrowed to bytes.
constexpr std::size_t CELL_WIDTH_AT = 2, CELL_HEIGHT_AT = 3, BYTES_PER_ROW_AT = 4, ROWS_AT = 5,
                      MARKER_AT = 6;
constexpr int BYTE_MAX = 255;

// The pixels across a glyph: the cell width, when the rows are as many bytes as it needs;
// otherwise every bit of the rows.
int glyph_width(const PifFont& pif) {
    // A cell 9 wide with 2 bytes a row gives 9; a cell 8 wide with 2 bytes a row does not match (8
    // needs 1), so the glyph is 16 pixels.
    const int cell = pif.cell_width;
    return cell > 0 && (cell + 7) / 8 == pif.bytes_per_row ? cell : pif.bytes_per_row * 8;
}

std::array<uint8_t, PIF_HEADER_BYTES> header_for(const BitmapFont& font, uint8_t marker) {
    std::array<uint8_t, PIF_HEADER_BYTES> header{};
    // The kept header is taken over only when its bytes per row and rows both match; otherwise it
    // would describe records of another length than those written.
    if (font.pif_header && (*font.pif_header)[BYTES_PER_ROW_AT] == font.bytes_per_row() &&
        (*font.pif_header)[ROWS_AT] == font.height) {
        header = *font.pif_header;
    } else {
        // Only the width needs the cap: rows of up to 255 bytes can be wider than 255 pixels,
        // while write_pif_font has already refused a larger height or row.
        header[CELL_WIDTH_AT] = static_cast<uint8_t>(std::min(font.width, BYTE_MAX));
        header[CELL_HEIGHT_AT] = static_cast<uint8_t>(font.height);
        header[BYTES_PER_ROW_AT] = static_cast<uint8_t>(font.bytes_per_row());
        header[ROWS_AT] = static_cast<uint8_t>(font.height);
    }
    // Set in both cases, since a kept header may carry the marker of the other character count.
    header[MARKER_AT] = marker;
    return header;
}

} // namespace

FontResult read_pif_font(std::span<const uint8_t> bytes) {
    const auto header = read_pif(bytes);
    if (!header) {
        return common::fail(header.error());
    }
    const PifFont& pif = header.value();
    BitmapFont font;
    font.width = glyph_width(pif);
    font.height = pif.rows_per_character;
    // Checked before any record is copied, so an unusable size never reaches the glyph loop.
    if (const auto fault = font_size_fault(font.width, font.height, pif.glyphs_present)) {
        return common::fail(*fault);
    }
    if (pif.glyphs_present == 0) {
        return common::fail(std::string("it holds no whole glyph record"));
    }
    // Goes by the count the marker promises, not by the records found: a 96-character file cut to
    // 50 records still starts at 32.
    font.first = pif.glyphs_expected == 96 ? PIF_96_FIRST : 0;
    font.pif_header.emplace();
    std::copy_n(bytes.begin(), PIF_HEADER_BYTES, font.pif_header->begin());
    for (int g = 0; g < pif.glyphs_present; ++g) {
        // A record's length includes its width byte, so byte 0 is the advance and the rest are the
        // rows.
        const auto record =
            bytes.subspan(PIF_HEADER_BYTES + g * pif.record_bytes, pif.record_bytes);
        font.glyphs.push_back(Glyph{record[0], {record.begin() + 1, record.end()}});
    }
    return font;
}

FontBytes write_pif_font(const BitmapFont& font) {
    const int count = static_cast<int>(font.glyphs.size());
    if (count > 256) {
        return common::fail(std::to_string(count) +
                            " characters: a .PIF holds 96 or 256 (take some with --first and "
                            "--count)");
    }
    if (font.bytes_per_row() > BYTE_MAX || font.height > BYTE_MAX) {
        return common::fail("glyphs of " + std::to_string(font.width) + " x " +
                            std::to_string(font.height) +
                            " pixels: a .PIF's rows are at most 255 bytes, 255 a glyph");
    }
    // The count alone decides: 96 glyphs make a small file, 97 already take 256 records.
    const bool small = count <= 96;
    const int first_place = small ? PIF_96_FIRST : 0;
    const auto places = glyphs_in_places(font, first_place, small ? 96 : 256);
    // Every record's width byte, the blank ones filling the places the font leaves free too
    // (they take the cell's width).
    for (std::size_t place = 0; place < places.size(); ++place) {
        // The index counts from first_place: in a small file place 33 is character 65.
        const int advance = places[place].advance;
        if (advance < 0 || advance > BYTE_MAX) {
            return common::fail(
                "character " + std::to_string(first_place + static_cast<int>(place)) + " is " +
                std::to_string(advance) + " pixels wide: a .PIF's width byte holds 0 to 255");
        }
    }
    const auto header = header_for(font, small ? PIF_96_CHARACTERS : PIF_256_CHARACTERS);
    std::vector<uint8_t> file(header.begin(), header.end());
    file.reserve(file.size() + places.size() * (font.glyph_bytes() + 1));
    for (const Glyph& glyph : places) {
        // The loop above has held the advance to 0 to 255, so the cast keeps its value.
        file.push_back(static_cast<uint8_t>(glyph.advance));
        file.insert(file.end(), glyph.rows.begin(), glyph.rows.end());
    }
    return file;
}

} // namespace artport
