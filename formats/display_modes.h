// The display modes the programs show pictures in, one row a mode, for the whole house: the
// modelled PC sets its graphics modes from these sizes and kinds, the sprite cutter frames and
// saves by them, and artport draws, checks and names its modes from them. Adding a mode is a
// row here and the code that draws it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats {

// How a mode keeps its pixels in video memory, which decides its colours.
enum class ModeKind {
    planar,         // 16 colours in four bit planes
    two_colour,     // one bit a pixel
    byte_per_pixel, // 256 colours, one byte a pixel
};

// A kind of sprite file: its extension and its size. It holds the captured square as the
// mode's memory lays it out, nothing else: no header, no trailer.
struct SpriteKind {
    const char* extension;
    std::size_t size_bytes;
};

// The bytes a side x side capture takes in a mode of that kind.
constexpr std::size_t capture_bytes(ModeKind kind, int side) {
    const auto pixels = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    switch (kind) {
    case ModeKind::planar:
        return 4 * pixels / 8;
    case ModeKind::two_colour:
        return pixels / 8;
    case ModeKind::byte_per_pixel:
        break;
    }
    return pixels;
}

struct DisplayMode {
    int number;        // as the user names it: the BIOS mode's number in decimal
    uint8_t bios_mode; // the mode the display is set to
    int width;         // the screen, in pixels
    int height;
    ModeKind kind;
    int aspect_x; // pixels per unit across and down that fill a 4:3 screen
    int aspect_y;
    int box_size; // the side of the square the sprite cutter frames, in pixels
    SpriteKind sprite;

    constexpr int colours() const {
        return kind == ModeKind::planar ? 16 : kind == ModeKind::two_colour ? 2 : 256;
    }
};

// One mode of the table; its sprite file holds a capture of its box.
constexpr DisplayMode mode_row(int number, int width, int height, ModeKind kind, int aspect_x,
                               int aspect_y, int box_size, const char* extension) {
    return {number,
            static_cast<uint8_t>(number),
            width,
            height,
            kind,
            aspect_x,
            aspect_y,
            box_size,
            {extension, capture_bytes(kind, box_size)}};
}

// By ascending number: the sprite cutter's menu and its rule for numbers between rows, and
// every list of modes in artport's messages, follow this order.
inline constexpr std::array<DisplayMode, 5> DISPLAY_MODES = {{
    //       number, width, height, kind, aspect across and down, box, sprite file
    mode_row(13, 320, 200, ModeKind::planar, 6, 5, 64, ".spe"),
    mode_row(14, 640, 200, ModeKind::planar, 12, 5, 64, ".spe"),
    mode_row(16, 640, 350, ModeKind::planar, 48, 35, 64, ".spe"),
    mode_row(17, 640, 480, ModeKind::two_colour, 1, 1, 64, ".sph"),
    mode_row(19, 320, 200, ModeKind::byte_per_pixel, 6, 5, 32, ".spm"),
}};

// The sprite cutter takes a number between two rows for the row above it, and the user names
// the mode a BIOS mode set makes; every box fits its screen.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < DISPLAY_MODES.size(); ++i) {
        const DisplayMode& row = DISPLAY_MODES[i];
        if ((i > 0 && DISPLAY_MODES[i - 1].number >= row.number) || row.bios_mode != row.number ||
            row.box_size > row.width || row.box_size > row.height) {
            return false;
        }
    }
    return true;
}
static_assert(rows_in_order());

// The mode of that number, or nullptr for a number that is no mode's.
constexpr const DisplayMode* find_mode(int number) {
    for (const DisplayMode& mode : DISPLAY_MODES) {
        if (mode.number == number) {
            return &mode;
        }
    }
    return nullptr;
}

// The mode a BIOS mode set chooses, or nullptr for a BIOS mode that is no row's (text modes).
constexpr const DisplayMode* find_bios_mode(uint8_t bios_mode) {
    for (const DisplayMode& mode : DISPLAY_MODES) {
        if (mode.bios_mode == bios_mode) {
            return &mode;
        }
    }
    return nullptr;
}

// Whether a mode saves sprite files of that extension, as a test to pass to mode_numbers.
constexpr auto saving(std::string_view extension) {
    return [extension](const DisplayMode& mode) { return extension == mode.sprite.extension; };
}

// The numbers of the modes that `keep` keeps, in the table's order, as a message lists them:
// "13, 14, 16, 17 or 19", "13, 14 or 16", "19".
template <class Keep> std::string mode_numbers(Keep keep);

// Every mode's number: "13, 14, 16, 17 or 19".
std::string mode_numbers();

// The numbers listed, the last two joined by "or".
std::string number_list(std::span<const int> numbers);

template <class Keep> std::string mode_numbers(Keep keep) {
    std::array<int, DISPLAY_MODES.size()> kept{};
    std::size_t count = 0;
    for (const DisplayMode& mode : DISPLAY_MODES) {
        if (keep(mode)) {
            kept[count++] = mode.number;
        }
    }
    return number_list(std::span(kept).first(count));
}

} // namespace formats
