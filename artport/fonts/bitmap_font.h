// A bitmap font as every font format artport reads and writes sees it: glyphs of one cell size,
// rows of bytes with the leftmost pixel in bit 7, numbered from a first character on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/result.h"

namespace artport {

// The largest glyphs a font may have: a .PIF's row of 255 bytes, and 255 rows.
constexpr int MAX_GLYPH_WIDTH = 255 * 8;
constexpr int MAX_GLYPH_HEIGHT = 255;
// The most glyph bytes a font read in may hold, however its file numbers them.
constexpr std::size_t MAX_FONT_BYTES = std::size_t{1} << 26;
// The most characters a font read in may number, from its first to its last: a glyph costs its
// record however few bytes it holds, so a file of two glyphs numbered far apart would otherwise
// make a font of millions.
constexpr long long MAX_FONT_GLYPHS = 65536;
// The most a font file artport reads may be.
constexpr std::size_t MAX_FONT_FILE_BYTES = std::size_t{1} << 26;

struct Glyph {
    int advance = 0;           // how far the next glyph begins: a .PIF's width byte, BDF's DWIDTH
    std::vector<uint8_t> rows; // height rows of bytes_per_row bytes, top row first
};

struct BitmapFont {
    int width = 0;  // pixels across each glyph
    int height = 0; // rows of each glyph
    int first = 0;  // the character number of glyphs[0]; the others follow one by one
    std::vector<Glyph> glyphs;
    // The 32-byte header of the .PIF the font came from (or that a BDF file carried), whose
    // free bytes a .PIF written from it keeps.
    std::optional<std::array<uint8_t, 32>> pif_header;

    int bytes_per_row() const { return (width + 7) / 8; }
    std::size_t glyph_bytes() const { return static_cast<std::size_t>(bytes_per_row()) * height; }
    int last() const { return first + static_cast<int>(glyphs.size()) - 1; }
    // A glyph of no pixels set, as wide as the cell.
    Glyph blank() const { return Glyph{width, std::vector<uint8_t>(glyph_bytes(), 0)}; }
};

// Why a font cannot be read, or cannot be written in a format.
using FontResult = common::Result<BitmapFont, std::string>;
using FontBytes = common::Result<std::vector<uint8_t>, std::string>;

// Whether glyphs of width x height pixels, count of them, are within the limits above; why not
// when they are not.
std::optional<std::string> font_size_fault(long long width, long long height, long long count);

// Characters first to first + count - 1 of the font, or why the font does not have them.
FontResult font_characters(const BitmapFont& font, int first, int count);

// Whether the glyph has no pixel set.
bool is_blank(const Glyph& glyph);

// Two characters whose glyphs move on by different widths, none when every glyph with pixels
// moves on by the same (a format of one cell width keeps nothing else; a blank glyph's width
// is only room).
std::optional<std::pair<int, int>> differing_advances(const BitmapFont& font);

// The font's glyphs laid in `slots` places, each glyph at its own character number less `base`
// when the characters fit there, otherwise one after another from the first place; the places
// left over are blank. The caller has checked that the glyphs fit `slots`.
std::vector<Glyph> glyphs_in_places(const BitmapFont& font, int base, int slots);

// "characters 32 to 127" / "character 65".
std::string characters_text(int first, int last);

} // namespace artport
