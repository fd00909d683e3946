// The colours each display mode starts with and the words that name it.
#include "artport/views/display_modes.h"

#include "artport/views/display_colours.h"

namespace artport {

namespace {

// The casts to uint8_t keep just one byte each, so the red and green bytes shifted down do not
// carry the higher channels with them.
Rgb from_packed(uint32_t rrggbb) {
    return Rgb{dac_to_8bit(static_cast<uint8_t>(rrggbb >> 16)),
               dac_to_8bit(static_cast<uint8_t>(rrggbb >> 8)),
               dac_to_8bit(static_cast<uint8_t>(rrggbb))};
}

} // namespace

Palette mode_palette(const DisplayMode& mode) {
    Palette palette;
    switch (mode.kind) {
    // The palette's order is the pixel values' order: colour number n must land at index n, as a
    // planar pixel holds four plane bits, 0 to 15.
    case ModeKind::planar:
        for (const uint32_t colour : EGA_COLOURS) {
            palette.push_back(from_packed(colour));
        }
        break;
    case ModeKind::two_colour:
        palette = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
        break;
    case ModeKind::byte_per_pixel:
        for (const uint32_t colour : VGA_DEFAULT_COLOURS) {
            palette.push_back(from_packed(colour));
        }
        break;
    }
    return palette;
}

// The table comes without a length, so the caller must make sure of 768 bytes: the last colour,
// 255, reads bytes 765 to 767. read_palette_file has this checked by read_palette_bytes.
Palette palette_from_dac(const uint8_t* table) {
    Palette palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = Rgb{dac_to_8bit(table[3 * i]), dac_to_8bit(table[3 * i + 1]),
                         dac_to_8bit(table[3 * i + 2])};
    }
    return palette;
}

std::string describe_mode(const DisplayMode& mode) {
    return "mode " + std::to_string(mode.number) + " (" + std::to_string(mode.width) + " x " +
           std::to_string(mode.height) + ", " + std::to_string(mode.colours()) + " colours)";
}

} // namespace artport
