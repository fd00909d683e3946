// The display adapter: the mode, the text cells, the four bit planes at A000h (plain memory in
// modes 17 and 19), the Sequencer and Graphics Controller registers, the DAC and the cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/zeroed_bytes.h"

namespace pc {

// The display modes the programs use, by BIOS mode number.
constexpr uint8_t MODE_TEXT_2 = 0x02;
constexpr uint8_t MODE_TEXT_3 = 0x03;
constexpr uint8_t MODE_EGA_320 = 0x0D;  // 320 x 200, 16 colours, four planes
constexpr uint8_t MODE_EGA_640 = 0x0E;  // 640 x 200, 16 colours, four planes
constexpr uint8_t MODE_EGA_350 = 0x10;  // 640 x 350, 16 colours, four planes
constexpr uint8_t MODE_MONO_480 = 0x11; // 640 x 480, one bit per pixel
constexpr uint8_t MODE_VGA_256 = 0x13;  // 320 x 200, one byte per pixel

// Adapter ports and the register indices behind them.
constexpr uint16_t SEQ_INDEX_PORT = 0x3C4;
constexpr uint16_t SEQ_DATA_PORT = 0x3C5;
constexpr uint16_t GC_INDEX_PORT = 0x3CE;
constexpr uint16_t GC_DATA_PORT = 0x3CF;
constexpr uint8_t SEQ_MAP_MASK = 0x02;       // which bit planes CPU writes reach
constexpr uint8_t GC_READ_MAP_SELECT = 0x04; // which bit plane CPU reads return

constexpr int TEXT_COLUMNS = 80;
constexpr int PLANE_SIZE_BYTES = 0x10000;
constexpr int DAC_SIZE = 256;

enum class ModeKind { text, planar, one_bit, byte_per_pixel };

// What a mode looks like: its pixels, its text grid and the cell that grid is drawn in.
struct ModeInfo {
    uint8_t mode = MODE_TEXT_3;
    ModeKind kind = ModeKind::text;
    int width = 640; // pixels (text modes: as shown, 8 x 16 cells)
    int height = 400;
    int text_columns = 80;
    int text_rows = 25;
    int cell_height = 16;
};

// The mode's description; an unknown mode number is described as text mode 3.
ModeInfo mode_info(uint8_t mode);
bool is_known_mode(uint8_t mode);

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

struct Dac6 {
    uint8_t red = 0, green = 0, blue = 0; // 6-bit values, 0 to 3Fh
};

class Video {
public:
    Video();

    // Sets the mode as BIOS 00h does: clears video memory, loads the default colours, puts the
    // cursor of every page at (0, 0) and the registers in their after-mode-set state.
    void set_mode(uint8_t mode);
    const ModeInfo& info() const { return info_; }
    uint8_t mode() const { return info_.mode; }

    // Text cells of page 0 (text modes).
    Cell& cell(int row, int column) { return cells_[row * TEXT_COLUMNS + column]; }
    const Cell& cell(int row, int column) const { return cells_[row * TEXT_COLUMNS + column]; }

    // CPU access to video memory at A000:offset, through the Map Mask and Read Map Select in
    // the planar modes, plain memory in modes 17 and 19. Offsets wrap at 64 KB.
    void cpu_write(uint16_t offset, uint8_t value);
    uint8_t cpu_read(uint16_t offset) const;
    void cpu_write_block(uint16_t offset, std::span<const uint8_t> bytes);
    void cpu_read_block(uint16_t offset, std::span<uint8_t> bytes) const;

    // Single-byte port output to the Sequencer and Graphics Controller.
    void port_out(uint16_t port, uint8_t value);
    uint8_t map_mask() const { return map_mask_; }
    uint8_t read_map_select() const { return read_map_select_; }
    uint8_t sequencer_index() const { return seq_index_; }

    // Pixels as colour numbers (graphics modes; outside the screen nothing happens / 0).
    uint8_t pixel(int x, int y) const;
    void set_pixel(int x, int y, uint8_t colour);
    // Eight pixels from (x, y) in one step, as set_pixel would leave them one by one: those
    // whose bit is set in `bits` (bit 7 the leftmost) take colour, the others colour 0; with
    // PixelRow::exclusive_or the set ones are exclusive-ored with colour instead and the others
    // stay. Pixels off the screen are left out. The BIOS draws characters with it.
    enum class PixelRow { replace, exclusive_or };
    void set_pixel_row(int x, int y, uint8_t bits, uint8_t colour, PixelRow how);

    // One bit plane (the only plane of modes 17 and 19 is plane 0).
    std::span<const uint8_t> plane(int k) const {
        return planes_.bytes().subspan(static_cast<std::size_t>(k) * PLANE_SIZE_BYTES,
                                       PLANE_SIZE_BYTES);
    }

    std::array<Dac6, DAC_SIZE>& dac() { return dac_; }
    const std::array<Dac6, DAC_SIZE>& dac() const { return dac_; }

    int cursor_row = 0;
    int cursor_column = 0;

private:
    bool on_screen(int x, int y) const;
    const uint8_t* plane_bytes(int k) const {
        return planes_.bytes().data() + k * PLANE_SIZE_BYTES;
    }
    // The same bytes of each of the four planes.
    struct PlaneBytes {
        uint8_t* plane_0;
        std::size_t size;
        std::span<uint8_t> plane(int k) const { return {plane_0 + k * PLANE_SIZE_BYTES, size}; }
    };
    // The one way to change video memory: bytes [offset, offset + size) of the planes to
    // write into (offset + size at most PLANE_SIZE_BYTES). Every write path takes its bytes
    // here, so the extent a mode set must clear is always recorded.
    PlaneBytes bytes_to_write(std::size_t offset, std::size_t size) {
        // A branch, not std::max: the branch is predicted, so a write does not wait for the
        // record of the one before, as it would for a maximum.
        if (offset + size > written_end_) {
            written_end_ = offset + size;
        }
        return {planes_.bytes().data() + offset, size};
    }
    void write_piece(uint16_t offset, std::span<const uint8_t> bytes);

    ModeInfo info_;
    std::vector<Cell> cells_;
    // The four planes one after the other. A mode set clears each plane only up to the
    // highest offset written since the last clear, so a run touches only the video memory
    // it draws on.
    ZeroedBytes planes_{4 * PLANE_SIZE_BYTES};
    std::size_t written_end_ = 0;
    std::array<Dac6, DAC_SIZE> dac_{};
    uint8_t seq_index_ = 0;
    uint8_t gc_index_ = 0;
    uint8_t map_mask_ = 0x03;
    uint8_t read_map_select_ = 0;
};

// Defined here: the programs draw modes 17 and 19 a byte at a time, and a call for each byte
// would cost more than the byte's own work.
inline uint8_t Video::cpu_read(uint16_t offset) const {
    const int k = info_.kind == ModeKind::planar ? read_map_select_ & 3 : 0;
    return plane_bytes(k)[offset];
}

inline void Video::cpu_write(uint16_t offset, uint8_t value) {
    const PlaneBytes bytes = bytes_to_write(offset, 1);
    if (info_.kind != ModeKind::planar) {
        bytes.plane(0)[0] = value;
        return;
    }
    for (int k = 0; k < 4; ++k) {
        if (map_mask_ & (1 << k)) {
            bytes.plane(k)[0] = value;
        }
    }
}

} // namespace pc
