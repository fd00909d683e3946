// Each font format by its extension, and its reader and writer.
#include "artport/fonts/font_formats.h"

#include <algorithm>
#include <cctype>

#include "artport/fonts/bdf_font_file.h"
#include "artport/fonts/pif_font_file.h"
#include "artport/fonts/psf_font_file.h"
#include "artport/fonts/raw_font_file.h"
#include "artport/readers/file_kind.h"

namespace artport {

// Picks the format from a file's name, then passes the bytes or the font to that format's own
// reader or writer. font_kind_by_name gives the FontFileKind that the reading, writing and naming
// functions switch on; for a raw font it also carries the rows of a glyph, which the extension
// alone tells. No format is recognised from the bytes.
const char* const FONT_EXTENSIONS = ".pif, .bdf, .psf, .f08, .f14, .f16 or .png";

std::optional<FontFileKind> font_kind_by_name(const std::string& name) {
    const std::string extension = extension_of(name);
    if (extension == ".pif") {
        return FontFileKind{FontFormat::pif};
    }
    if (extension == ".bdf") {
        return FontFileKind{FontFormat::bdf};
    }
    if (extension == ".psf") {
        return FontFileKind{FontFormat::psf};
    }
    if (extension == ".png") {
        return FontFileKind{FontFormat::sheet};
    }
    // Asked last, after the fixed extensions; a result of 0 or less means the name is not a raw
    // font's either.
    if (const int rows = raw_font_rows(name); rows > 0) {
        return FontFileKind{FontFormat::raw, rows};
    }
    return std::nullopt;
}

// False for .psf, raw fonts and sheets.
bool keeps_glyph_widths(FontFormat format) {
    return format == FontFormat::pif || format == FontFormat::bdf;
}

bool keeps_pif_header(FontFormat format) {
    return format == FontFormat::pif || format == FontFormat::bdf;
}

const char* format_name(const FontFileKind& kind) {
    switch (kind.format) {
    case FontFormat::pif:
        return ".PIF";
    case FontFormat::bdf:
        return ".bdf";
    case FontFormat::psf:
        return ".psf";
    case FontFormat::raw:
        // Any raw_rows other than 8 or 14 is named .f16.
        return kind.raw_rows == 8 ? ".f08" : kind.raw_rows == 14 ? ".f14" : ".f16";
    case FontFormat::sheet:
        break;
    }
    return "PNG sheet";
}

FontResult read_font_bytes(std::span<const uint8_t> bytes, const FontFileKind& kind,
                           std::optional<CellSize> cell) {
    switch (kind.format) {
    case FontFormat::pif:
        return read_pif_font(bytes);
    case FontFormat::bdf:
        return read_bdf_font(bytes);
    case FontFormat::psf:
        return read_psf_font(bytes);
    case FontFormat::raw:
        return read_raw_font(bytes, kind.raw_rows);
    case FontFormat::sheet:
        break;
    }
    // A sheet's cell is dereferenced unchecked, so the caller must give one for FontFormat::sheet;
    // the other formats ignore it. Writing differs: there a missing cell becomes the glyphs' size.
    return read_font_sheet(bytes, *cell);
}

FontBytes font_file_bytes(const BitmapFont& font, const FontFileKind& kind,
                          const std::string& family, std::optional<CellSize> cell) {
    switch (kind.format) {
    case FontFormat::pif:
        return write_pif_font(font);
    case FontFormat::bdf:
        return write_bdf_font(font, family);
    case FontFormat::psf:
        return write_psf_font(font);
    case FontFormat::raw:
        return write_raw_font(font, kind.raw_rows);
    case FontFormat::sheet:
        break;
    }
    return write_font_sheet(font, cell.value_or(CellSize{font.width, font.height}));
}

// "FONT8" becomes "FONT8.PIF", while "FONT8.BDF" stays as it is.
std::string joiner_font_name(const std::string& word) {
    return extension_of(word).empty() ? word + ".PIF" : word;
}

} // namespace artport
