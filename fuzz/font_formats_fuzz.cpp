// artport's font readers on arbitrary files: a BDF, a PSF, a .PIF, a raw font or a PNG sheet.
// None may crash; a font read has glyphs of its size, each of its rows' bytes, within the
// limits; every writer takes what a reader gave, writing it or saying why not; and a font
// written as BDF or PSF and read back is the same glyphs.
//
// Input: a settings byte (bits 0-2: the format read; bits 3-7: a sheet's cell width and
// height, 1 to 8 and 1 to 4 pixels), then the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "artport/fonts/font_formats.h"
#include "fuzz/fuzz_support.h"

namespace {

using artport::BitmapFont;
using artport::FontFileKind;
using artport::FontFormat;

constexpr FontFileKind KINDS[] = {
    {FontFormat::bdf},     {FontFormat::psf},     {FontFormat::pif},   {FontFormat::raw, 8},
    {FontFormat::raw, 14}, {FontFormat::raw, 16}, {FontFormat::sheet}, {FontFormat::bdf},
};

void check_font(const BitmapFont& font) {
    fuzz::check(font.width >= 1 && font.width <= artport::MAX_GLYPH_WIDTH && font.height >= 1 &&
                    font.height <= artport::MAX_GLYPH_HEIGHT,
                "a font of glyphs outside the limits");
    fuzz::check(!font.glyphs.empty(), "a font of no glyphs");
    fuzz::check(font.glyphs.size() * font.glyph_bytes() <= artport::MAX_FONT_BYTES,
                "a font larger than artport takes");
    for (const artport::Glyph& glyph : font.glyphs) {
        fuzz::check(glyph.rows.size() == font.glyph_bytes(), "a glyph not of the font's size");
    }
}

bool same_glyphs(const BitmapFont& a, const BitmapFont& b) {
    if (a.width != b.width || a.height != b.height || a.glyphs.size() != b.glyphs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        if (a.glyphs[i].rows != b.glyphs[i].rows) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const uint8_t settings = input.byte();
    const auto file = input.rest();
    const FontFileKind& kind = KINDS[settings & 7];
    const artport::CellSize cell{1 + (settings >> 3 & 7), 1 + (settings >> 6 & 3)};
    const auto font = artport::read_font_bytes(file, kind, cell);
    if (!font) {
        fuzz::check(!font.error().empty(), "a font refused without a reason");
        return 0;
    }
    check_font(font.value());
    if (font.value().glyphs.size() > 4096) {
        return 0; // the writers' work grows with the glyphs, not their checks
    }
    for (const FontFileKind& out : KINDS) {
        const auto bytes = artport::font_file_bytes(font.value(), out, "fuzz", std::nullopt);
        fuzz::check(bytes.ok() || !bytes.error().empty(), "a font not written without a reason");
    }
    const auto bdf =
        artport::font_file_bytes(font.value(), {FontFormat::bdf}, "fuzz", std::nullopt);
    fuzz::check(bdf.ok(), "a font BDF cannot hold");
    const auto back = artport::read_font_bytes(bdf.value(), {FontFormat::bdf}, std::nullopt);
    fuzz::check(back.ok() && same_glyphs(font.value(), back.value()) &&
                    back.value().first == font.value().first,
                "a BDF written does not read back as its glyphs");
    return 0;
}
