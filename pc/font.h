// The PC's ROM fonts: 256 glyphs of 8 x 8, 8 x 14 and 8 x 16 pixels, one per byte of
// code page 437, drawn by the BIOS and DOS text output in the graphics and text modes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/result.h"

namespace pc {

class RomFonts {
public:
    // Renders the three tables once from the TrueType conversions of the IBM ROM fonts in
    // `font_dir` (Px_IBM_CGA.ttf, Px_IBM_EGA8.ttf, Px_IBM_VGA8.ttf). A missing or damaged
    // font file gives an error text naming the file and the package that carries it.
    static Result<RomFonts, std::string> load(const std::string& font_dir);

    // The rows of `character` in the font whose cells are `cell_height` (8, 14 or 16) rows
    // high, top row first, bit 7 the leftmost pixel. Any other height gives an empty span.
    std::span<const uint8_t> glyph(int cell_height, uint8_t character) const;

private:
    RomFonts() = default;

    std::vector<uint8_t> cells_8_;  // 256 x 8 rows
    std::vector<uint8_t> cells_14_; // 256 x 14 rows
    std::vector<uint8_t> cells_16_; // 256 x 16 rows
};

} // namespace pc
