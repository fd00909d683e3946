// The ROM fonts of the page: the interface of pc/font.h over the glyphs the native build drew
// (pc/prerendered_fonts.h), in place of the native loader and its font renderer.
#include <span>

#include "pc/font.h"
#include "pc/prerendered_fonts.h"

namespace pc {

// Nothing to open or keep: the glyphs are constant tables.
struct RomFonts::Faces {};

RomFonts::RomFonts(std::unique_ptr<Faces> faces) : faces_(std::move(faces)) {}
RomFonts::RomFonts(RomFonts&&) noexcept = default;
RomFonts& RomFonts::operator=(RomFonts&&) noexcept = default;
RomFonts::~RomFonts() = default;

// The folder is not looked at: the page has no fonts on disk, and the tables cannot be missing
// (scripts/web refuses to build the page without them).
common::Result<RomFonts, std::string> RomFonts::load(const std::string&) {
    return RomFonts(std::make_unique<Faces>());
}

bool RomFonts::renderer_started() const {
    return false;
}

std::span<const uint8_t> RomFonts::glyph(int cell_height, uint8_t character) const {
    const auto height = static_cast<size_t>(cell_height);
    for (const PrerenderedFont& font : prerendered_rom_fonts()) {
        if (font.cell_height == cell_height && font.rows.size() == 256 * height) {
            return font.rows.subspan(character * height, height);
        }
    }
    return {};
}

} // namespace pc
