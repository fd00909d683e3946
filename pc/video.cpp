// The display adapter's state and its one read path and one write path for video memory.
#include "pc/video.h"

#include <algorithm>
#include <cstring>

#include "formats/display_modes.h"
#include "pc/default_colours.h"

namespace pc {

namespace {

constexpr int TEXT_ROWS = 25;
constexpr uint8_t TEXT_MAP_MASK = 0x03;     // text modes: planes 0 and 1 (characters, attributes)
constexpr uint8_t GRAPHICS_MAP_MASK = 0x0F; // graphics modes: all four planes

Dac6 unpack(uint32_t rrggbb) {
    return Dac6{static_cast<uint8_t>((rrggbb >> 16) & 0x3F),
                static_cast<uint8_t>((rrggbb >> 8) & 0x3F), static_cast<uint8_t>(rrggbb & 0x3F)};
}

// The BIOS draws text in the 8 x 8 font on 200 lines, the 8 x 14 on 350 and the 8 x 16 above.
int cell_height_for(int screen_height) {
    return screen_height <= 200 ? 8 : screen_height <= 350 ? 14 : 16;
}

ModeKind kind_of(formats::ModeKind kind) {
    switch (kind) {
    case formats::ModeKind::planar:
        return ModeKind::planar;
    case formats::ModeKind::two_colour:
        return ModeKind::one_bit;
    case formats::ModeKind::byte_per_pixel:
        break;
    }
    return ModeKind::byte_per_pixel;
}

} // namespace

// The graphics modes are the house's display modes; text modes are the PC's own.
ModeInfo mode_info(uint8_t mode) {
    if (mode == MODE_TEXT_2) {
        return {MODE_TEXT_2, ModeKind::text, 640, 400, 80, 25, 16};
    }
    const formats::DisplayMode* shown = formats::find_bios_mode(mode);
    if (shown == nullptr) {
        return {MODE_TEXT_3, ModeKind::text, 640, 400, 80, 25, 16};
    }
    const int cell_height = cell_height_for(shown->height);
    return {mode,          kind_of(shown->kind), shown->width,
            shown->height, shown->width / 8,     shown->height / cell_height,
            cell_height};
}

bool is_known_mode(uint8_t mode) {
    return mode == MODE_TEXT_3 || mode_info(mode).mode == mode;
}

Video::Video() : cells_(TEXT_COLUMNS * TEXT_ROWS) {
    set_mode(MODE_TEXT_3);
}

void Video::set_mode(uint8_t mode) {
    info_ = mode_info(mode);
    for (auto& c : cells_) {
        c = Cell{};
    }
    // The clear goes through the write path like any write; then nothing is written.
    const PlaneBytes written = bytes_to_write(0, written_end_);
    for (int k = 0; k < 4; ++k) {
        const auto plane = written.plane(k);
        std::fill(plane.begin(), plane.end(), uint8_t{0});
    }
    written_end_ = 0;
    dac_.fill(Dac6{});
    if (info_.kind == ModeKind::byte_per_pixel) {
        for (int i = 0; i < DAC_SIZE; ++i) {
            dac_[i] = unpack(VGA_DEFAULT_COLOURS[i]);
        }
    } else {
        for (int i = 0; i < 16; ++i) {
            dac_[i] = unpack(EGA_COLOURS[i]);
        }
    }
    map_mask_ = info_.kind == ModeKind::text ? TEXT_MAP_MASK : GRAPHICS_MAP_MASK;
    read_map_select_ = 0;
    seq_index_ = 0;
    gc_index_ = 0;
    cursor_row = 0;
    cursor_column = 0;
}

// Video memory is reached in pieces that end at the 64 KB wrap: within a piece the copy is
// one block per plane the Map Mask enables (the only plane outside the planar modes).
void Video::cpu_write_block(uint16_t offset, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size(), PLANE_SIZE_BYTES - offset);
        write_piece(offset, bytes.first(piece));
        bytes = bytes.subspan(piece);
        offset = static_cast<uint16_t>(offset + piece);
    }
}

void Video::cpu_read_block(uint16_t offset, std::span<uint8_t> bytes) const {
    const int k = info_.kind == ModeKind::planar ? read_map_select_ & 3 : 0;
    while (!bytes.empty()) {
        const std::size_t piece = std::min<std::size_t>(bytes.size(), PLANE_SIZE_BYTES - offset);
        std::memcpy(bytes.data(), plane_bytes(k) + offset, piece);
        bytes = bytes.subspan(piece);
        offset = static_cast<uint16_t>(offset + piece);
    }
}

// Bytes that do not go past the end of the planes. They may come from video memory itself
// (a caller may copy from plane()), hence memmove.
void Video::write_piece(uint16_t offset, std::span<const uint8_t> bytes) {
    const PlaneBytes to = bytes_to_write(offset, bytes.size());
    if (info_.kind != ModeKind::planar) {
        std::memmove(to.plane(0).data(), bytes.data(), bytes.size());
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (map_mask_ & (1 << k)) {
            std::memmove(to.plane(k).data(), bytes.data(), bytes.size());
        }
    }
}

void Video::port_out(uint16_t port, uint8_t value) {
    switch (port) {
    case SEQ_INDEX_PORT:
        seq_index_ = value;
        break;
    case SEQ_DATA_PORT:
        if (seq_index_ == SEQ_MAP_MASK) {
            map_mask_ = value & 0x0F;
        }
        break;
    case GC_INDEX_PORT:
        gc_index_ = value;
        break;
    case GC_DATA_PORT:
        if (gc_index_ == GC_READ_MAP_SELECT) {
            read_map_select_ = value & 0x03;
        }
        break;
    default:
        break; // registers the programs never rely on
    }
}

bool Video::on_screen(int x, int y) const {
    return info_.kind != ModeKind::text && x >= 0 && y >= 0 && x < info_.width && y < info_.height;
}

uint8_t Video::pixel(int x, int y) const {
    if (!on_screen(x, y)) {
        return 0;
    }
    if (info_.kind == ModeKind::byte_per_pixel) {
        return plane_bytes(0)[y * info_.width + x];
    }
    const int offset = y * (info_.width / 8) + x / 8;
    const int bit = 7 - (x % 8);
    if (info_.kind == ModeKind::one_bit) {
        return (plane_bytes(0)[offset] >> bit) & 1;
    }
    uint8_t colour = 0;
    for (int k = 0; k < 4; ++k) {
        colour |= static_cast<uint8_t>(((plane_bytes(k)[offset] >> bit) & 1) << k);
    }
    return colour;
}

void Video::set_pixel(int x, int y, uint8_t colour) {
    if (!on_screen(x, y)) {
        return;
    }
    if (info_.kind == ModeKind::byte_per_pixel) {
        bytes_to_write(static_cast<std::size_t>(y * info_.width + x), 1).plane(0)[0] = colour;
        return;
    }
    const auto offset = static_cast<std::size_t>(y * (info_.width / 8) + x / 8);
    const PlaneBytes bytes = bytes_to_write(offset, 1);
    const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
    const int plane_count = info_.kind == ModeKind::one_bit ? 1 : 4;
    for (int k = 0; k < plane_count; ++k) {
        uint8_t& byte = bytes.plane(k)[0];
        byte = (colour >> k) & 1 ? static_cast<uint8_t>(byte | mask)
                                 : static_cast<uint8_t>(byte & ~mask);
    }
}

// A whole byte of each plane when the eight pixels lie in one byte of the screen, else pixel
// by pixel.
void Video::set_pixel_row(int x, int y, uint8_t bits, uint8_t colour, PixelRow how) {
    const bool exclusive_or = how == PixelRow::exclusive_or;
    const bool in_one_byte = x % 8 == 0 && on_screen(x, y) && on_screen(x + 7, y);
    if (!in_one_byte || info_.kind == ModeKind::byte_per_pixel) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool set = bits & (0x80 >> bit);
            if (exclusive_or && set) {
                set_pixel(x + bit, y, pixel(x + bit, y) ^ colour);
            } else if (!exclusive_or) {
                set_pixel(x + bit, y, set ? colour : 0);
            }
        }
        return;
    }
    const auto offset = static_cast<std::size_t>(y * (info_.width / 8) + x / 8);
    const PlaneBytes bytes = bytes_to_write(offset, 1);
    const int plane_count = info_.kind == ModeKind::one_bit ? 1 : 4;
    for (int k = 0; k < plane_count; ++k) {
        const uint8_t lit = (colour >> k) & 1 ? bits : 0;
        uint8_t& byte = bytes.plane(k)[0];
        byte = exclusive_or ? static_cast<uint8_t>(byte ^ lit) : lit;
    }
}

} // namespace pc
