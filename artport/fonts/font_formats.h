// The font formats artport converts between, told by a file's extension, and the one road in
// and out of each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "artport/fonts/bitmap_font.h"
#include "artport/fonts/font_sheet_file.h"

namespace artport {

enum class FontFormat { pif, bdf, psf, raw, sheet };

struct FontFileKind {
    FontFormat format = FontFormat::pif;
    int raw_rows = 0; // the rows of a raw font's glyphs
};

// By the extension, any letter case: .pif, .bdf, .psf, .f08, .f14, .f16, .png; none for another.
std::optional<FontFileKind> font_kind_by_name(const std::string& name);

// ".pif, .bdf, .psf, .f08, .f14, .f16 or .png", for messages.
extern const char* const FONT_EXTENSIONS;

// Whether the format keeps each glyph's own width, and a .PIF header's free bytes.
bool keeps_glyph_widths(FontFormat format);
bool keeps_pif_header(FontFormat format);

// ".PIF", ".bdf", ... for messages.
const char* format_name(const FontFileKind& kind);

// The font in the file's bytes; a sheet needs the size of its cells.
FontResult read_font_bytes(std::span<const uint8_t> bytes, const FontFileKind& kind,
                           std::optional<CellSize> cell);

// The file of the font in the format; `family` names a BDF font, `cell` a sheet's cells
// (default: the glyphs' size). Fails naming what the format cannot hold.
FontBytes font_file_bytes(const BitmapFont& font, const FontFileKind& kind,
                          const std::string& family, std::optional<CellSize> cell);

// The name the font joiner opens for a font word: the word with ".PIF" after it when it has no
// extension (the joiner always appends one), else the word itself.
std::string joiner_font_name(const std::string& word);

} // namespace artport
