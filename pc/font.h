// The PC's ROM fonts: 256 glyphs of 8 x 8, 8 x 14 and 8 x 16 pixels, one per byte of
// code page 437, drawn by the BIOS and DOS text output in the graphics and text modes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/result.h"

namespace pc {

// Glyphs drawn ahead of time by the build from one font file. A run whose font file is that
// same file (the same size and table directory, and the load checks every table against the
// directory's checksums) takes them instead of starting the font renderer.
struct PrerenderedFont {
    uint64_t identity = 0; // RomFonts::identity() of the file they were drawn from
    int cell_height = 0;
    std::span<const uint8_t> rows; // 256 glyphs of cell_height rows, as glyph() gives them
};

class RomFonts {
public:
    // Finds the TrueType conversions of the IBM ROM fonts in `font_dir` (Px_IBM_CGA.ttf,
    // Px_IBM_EGA8.ttf, Px_IBM_VGA8.ttf) and reads each once to check it. A missing font file,
    // or one that is not a whole TrueType font (cut short, something else, a table that does
    // not match the checksum its table directory gives, a table the glyphs are drawn from
    // missing), gives an error text naming the file and the package that carries it. The
    // check needs no font renderer: glyphs are drawn only when first asked for, so a run
    // draws the few characters it shows, not all 768, and one that shows none never starts
    // it.
    static common::Result<RomFonts, std::string> load(const std::string& font_dir);
    // The same, taking the glyphs of each font file found among `prerendered` from there.
    static common::Result<RomFonts, std::string> load(const std::string& font_dir,
                                                      std::span<const PrerenderedFont> prerendered);

    RomFonts(RomFonts&&) noexcept;
    RomFonts& operator=(RomFonts&&) noexcept;
    ~RomFonts();

    // The rows of `character` in the font whose cells are `cell_height` (8, 14 or 16) rows
    // high, top row first, bit 7 the leftmost pixel. Any other height gives an empty span.
    // The rows stay valid as long as the fonts do. A glyph the renderer cannot draw (a font
    // whose tables pass their checksums but say something it cannot use) is blank.
    // Draws the glyph on its first use, so one set of fonts serves one thread at a time.
    std::span<const uint8_t> glyph(int cell_height, uint8_t character) const;

    // True once the font renderer (FreeType) has been started, by the first glyph drawn.
    bool renderer_started() const;

    // What tells the font file of cells `cell_height` rows high from any other: a hash of its
    // size and its table directory (0 for a height without a font).
    uint64_t identity(int cell_height) const;

private:
    struct Faces;
    explicit RomFonts(std::unique_ptr<Faces> faces);

    // The open faces and the glyphs drawn so far. Asking for a glyph fills in the tables,
    // which a caller sees as the same fonts before and after.
    std::unique_ptr<Faces> faces_;
};

} // namespace pc
