// The font joiner's samples: three 96-character .PIF fonts of 8 x 16 cells, their glyphs
// taken from the PC's own ROM font, so that joined they give a whole 256-character font.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/font.h"

namespace samples {

constexpr std::size_t PIF_HEADER_BYTES = 32;
constexpr int PIF_GLYPHS = 96;
constexpr int PIF_CELL_WIDTH = 8;
constexpr int PIF_CELL_HEIGHT = 16;
constexpr int PIF_BYTES_PER_ROW = 1;
constexpr int PIF_ROWS = 16;
// A glyph record: one byte with the glyph's width in pixels, then its rows, top row first.
constexpr std::size_t PIF_RECORD_BYTES = PIF_BYTES_PER_ROW * PIF_ROWS + 1;
constexpr uint8_t PIF_96_CHARACTERS = 0xFF; // header byte 6 of a 96-character font

// Header byte offsets.
constexpr std::size_t PIF_CELL_WIDTH_AT = 2, PIF_CELL_HEIGHT_AT = 3, PIF_BYTES_PER_ROW_AT = 4,
                      PIF_ROWS_AT = 5, PIF_KIND_AT = 6, PIF_NAME_AT = 7;

// A glyph record of no pixels set, in place of a ROM character.
constexpr int PIF_BLANK_GLYPH = -1;

struct PifSample {
    std::string name;                  // the font's file name, ".PIF" included
    std::string title;                 // kept in the header's free bytes
    std::array<int, PIF_GLYPHS> codes; // the ROM character of each glyph, in order, or blank
};

// LATIN: the ROM's characters 32 to 127 (letters, digits and signs), for the joined font's
// 32 to 127. GREEK: 160 to 255 (accented letters, box pieces, the Greek letters and signs
// of mathematics), for 160 to 255. BOX: the signs 0 to 31 (faces, suits, arrows) and the
// accented letters 128 to 159, which the joiner takes from its first 64 glyphs for the
// joined font's 0 to 31 and 128 to 159, then 32 blank glyphs, which it leaves out: joined,
// the three give the ROM's whole font.
std::vector<PifSample> pif_samples();

// The font file: 32 header bytes, then 96 glyph records.
std::vector<uint8_t> pif_font(const PifSample& sample, const pc::RomFonts& fonts);

// A 96-character font of 8 x 16 cells whose glyph records hold nothing but `fill`, for
// fixtures that need a font the joiner takes and whose glyphs tell it apart.
std::vector<uint8_t> filled_pif_font(uint8_t fill);

} // namespace samples
