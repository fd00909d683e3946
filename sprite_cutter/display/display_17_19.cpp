// The twin display modules of modes 17 and 19: one routine, with what differs between the two
// modes in a table of its own. A call clips the window, gets `window_buffer`, decodes the file
// into it 80 bytes at a time up to the last line that counts (formats/twin_stream.h), draws it
// line by line and gives the buffer back.
#include "sprite_cutter/display/display_17_19.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "formats/palette_file.h"
#include "formats/twin_screens.h"
#include "formats/twin_stream.h"
#include "formats/twin_window.h"
#include "pc/bios.h"
#include "pcx/pcx_header.h"

namespace sprite_cutter {

namespace {

using NameArea = std::array<char, DISPLAY_NAME_AREA_SIZE>;

constexpr uint16_t PALETTE_SIZE_BYTES = formats::PALETTE_FILE_BYTES;
constexpr uint16_t PALETTE_COLOURS = formats::PALETTE_FILE_COLOURS;
constexpr uint8_t XOR_DRAWING = 1;
constexpr uint8_t FILL_OFF = 0x00; // mode 17 fill for a name beginning with "0"
constexpr uint8_t FILL_ON = 0xFF;  // mode 17 fill for "1" to "9": every pixel colour 1

// The first three characters of the name, those that are digits, as a decimal number.
uint8_t digit_colour(const NameArea& name) {
    unsigned number = 0;
    for (std::size_t i = 0; i < 3 && name[i] != '\0'; ++i) {
        if (name[i] >= '0' && name[i] <= '9') {
            number = number * 10 + static_cast<unsigned>(name[i] - '0');
        }
    }
    return static_cast<uint8_t>(number);
}

uint8_t on_or_off(const NameArea& name) {
    return name[0] == '0' ? FILL_OFF : FILL_ON;
}

// Everything in which the two modules differ: the screen (formats/twin_screens.h) and what
// the module does besides drawing.
struct ModeTraits : formats::TwinScreen {
    bool loads_palette;
    uint8_t (*fill_colour)(const NameArea&); // the byte a digit name fills the screen with

    // `window_buffer` paragraphs for one column of one row.
    constexpr uint16_t cell_paragraphs() const {
        return uint16_t(row_height * bytes_per_column / pc::dos::PARAGRAPH_BYTES);
    }
};

constexpr ModeTraits MODE_17{formats::TWIN_SCREEN_17, false, on_or_off};
constexpr ModeTraits MODE_19{formats::TWIN_SCREEN_19, true, digit_colour};

// Narrows a 16-bit request value to the 8 bits that are used.
uint8_t low_byte(uint16_t value) {
    return static_cast<uint8_t>(value & 0xFF);
}

// The routine's own variables, made afresh for every call. It is the stream's source of
// pieces, each one read of the file, and the place its lines go.
struct TwinDisplay final : formats::ChunkSource, formats::LineSink {
    TwinDisplay(pc::Machine& machine, const ModeTraits& mode_traits, const DisplayRequest& request);

    pc::Machine& pc;
    const ModeTraits& traits; // what the display mode differs in
    const char* caller_name;

    // The request, after clipping.
    uint8_t xor_flag;
    formats::TwinPlacement place;
    uint16_t buffer_segment;
    NameArea name_area{};

    uint8_t error_letter = DISPLAY_NO_ERROR;
    uint8_t palette_status = PALETTE_LOADED;

    formats::TwinWindow window; // worked out from the clipped request

    uint16_t window_buffer = 0; // the segment, 0 while there is none
    bool own_buffer = false;    // taken from DOS by this call, to be given back
    std::span<uint8_t> window_bytes;
    std::size_t fill_offset = 0;

    uint16_t handle = 0;
    std::array<uint8_t, formats::TWIN_CHUNK_SIZE> chunk{};

    uint16_t run();
    uint16_t result() const { return static_cast<uint16_t>(palette_status << 8 | error_letter); }
    bool take_name();
    void load_palette();
    void clip_window();
    void work_out_window();
    void get_window_buffer();
    void use_buffer(std::span<uint8_t> block, std::size_t size);
    bool load_picture();
    bool read_header();
    uint16_t lines_wanted() const;
    bool decode_file();
    common::Result<std::span<const uint8_t>, formats::ChunkReadFailed>
    read(std::size_t asked) override;
    void take_line(uint16_t number, std::span<const uint8_t> line) override;
    void draw();
    void fill_screen();
    void give_back();
};

TwinDisplay::TwinDisplay(pc::Machine& machine, const ModeTraits& mode_traits,
                         const DisplayRequest& request)
    : pc(machine), traits(mode_traits), caller_name(request.name),
      xor_flag(low_byte(request.xor_flag)), place{low_byte(request.first_column),
                                                  low_byte(request.last_column),
                                                  low_byte(request.first_row),
                                                  low_byte(request.last_row),
                                                  low_byte(request.screen_column),
                                                  low_byte(request.screen_row)},
      buffer_segment(request.buffer_segment) {}

uint16_t TwinDisplay::run() {
    if (!take_name()) {
        error_letter = DISPLAY_ERROR_OPEN; // the name does not fit: nothing is read
        palette_status = traits.loads_palette ? PALETTE_NOT_LOADED : PALETTE_LOADED;
        return result();
    }
    if (traits.loads_palette) {
        load_palette();
    }
    clip_window();
    work_out_window();
    get_window_buffer();
    const bool have_buffer = !window_bytes.empty();
    if (formats::names_no_file(name_area[0])) {
        if (have_buffer) {
            draw();
        } else {
            fill_screen();
        }
    } else if (load_picture() && have_buffer) {
        draw();
    }
    give_back();
    return result();
}

// Copies the caller's name with its terminating zero; false when it does not fit.
bool TwinDisplay::take_name() {
    for (std::size_t i = 0; i < name_area.size(); ++i) {
        name_area[i] = caller_name[i];
        if (caller_name[i] == '\0') {
            return true;
        }
    }
    return false;
}

// Sets the colour registers from the palette file when all 768 bytes of it can be read and
// the file closed; otherwise the colours stay and `palette_status` says so.
void TwinDisplay::load_palette() {
    palette_status = PALETTE_NOT_LOADED;
    const std::string palette_name = formats::palette_file_name(name_area.data());
    const auto opened = pc.files.open(palette_name, pc::dos::ACCESS_READ);
    if (!opened) {
        return;
    }
    std::array<uint8_t, PALETTE_SIZE_BYTES> table{};
    const auto got = pc.files.read(opened.value(), table);
    const auto closed = pc.files.close(opened.value());
    if (!got || got.value() < PALETTE_SIZE_BYTES || !closed) {
        return;
    }
    pc::bios::set_dac_block(pc, 0, PALETTE_COLOURS, table);
    palette_status = PALETTE_LOADED;
}

// Brings the window within the picture and, at its screen position, within the screen.
void TwinDisplay::clip_window() {
    place = formats::clip_twin_placement(traits, place);
}

void TwinDisplay::work_out_window() {
    window = formats::twin_window(traits, place);
}

// The caller's block, or a block from DOS cleared to 0 so that what the file does not reach
// draws black. Without one `error_letter` is "M" and window_bytes stays empty.
void TwinDisplay::get_window_buffer() {
    const auto paragraphs =
        static_cast<uint16_t>(window.columns * window.rows * traits.cell_paragraphs());
    const std::size_t size = std::size_t(window.lines) * window.line_bytes;
    if (buffer_segment != 0) {
        use_buffer(pc.memory.block(buffer_segment), size);
        return;
    }
    const auto block = pc.memory.allocate(paragraphs);
    if (!block) {
        error_letter = DISPLAY_ERROR_MEMORY;
        return;
    }
    window_buffer = block.value();
    own_buffer = true;
    use_buffer(pc.memory.block(window_buffer), size);
    std::fill(window_bytes.begin(), window_bytes.end(), uint8_t{0});
}

// A block too small for the window (or none at that segment) is no buffer at all.
void TwinDisplay::use_buffer(std::span<uint8_t> block, std::size_t size) {
    if (block.size() < size) {
        error_letter = DISPLAY_ERROR_MEMORY;
        return;
    }
    window_bytes = block.first(size);
}

// Opens the file, skips its header and decodes the data; false, with the letter, when a step
// fails. The file is closed whatever happened after it was opened.
bool TwinDisplay::load_picture() {
    const auto opened = pc.files.open(name_area.data(), pc::dos::ACCESS_READ);
    if (!opened) {
        error_letter = DISPLAY_ERROR_OPEN;
        return false;
    }
    handle = opened.value();
    const bool loaded = read_header() && decode_file();
    const auto closed = pc.files.close(handle);
    if (loaded && !closed) {
        error_letter = DISPLAY_ERROR_CLOSE;
        return false;
    }
    return loaded;
}

// The header is read in one piece and not used: the picture is taken to be one screen.
bool TwinDisplay::read_header() {
    std::array<uint8_t, pcx::HEADER_SIZE> header{};
    const auto got = pc.files.read(handle, header);
    if (!got || got.value() != pcx::HEADER_SIZE) {
        error_letter = DISPLAY_ERROR_READ;
        return false;
    }
    return true;
}

// With a buffer, the lines down to the window's last; without one nothing is kept, and the
// file is still read as far as the picture's lines go, so that a failing read is reported.
uint16_t TwinDisplay::lines_wanted() const {
    return window_bytes.empty() ? traits.picture_lines()
                                : static_cast<uint16_t>(window.last_line + 1);
}

// Decodes the data as the stream of the mode's lines (formats/twin_stream.h); a read that
// fails is "R".
bool TwinDisplay::decode_file() {
    if (!formats::read_twin_stream(*this, *this, traits.line_bytes(), lines_wanted())) {
        error_letter = DISPLAY_ERROR_READ;
        return false;
    }
    return true;
}

// One read of the file into the piece.
common::Result<std::span<const uint8_t>, formats::ChunkReadFailed>
TwinDisplay::read(std::size_t asked) {
    const auto got = pc.files.read(handle, std::span(chunk).first(asked));
    if (!got) {
        return common::fail(formats::ChunkReadFailed{});
    }
    return std::span<const uint8_t>(std::span(chunk).first(got.value()));
}

// Keeps the window's part of a complete line; lines_wanted is never beyond the picture's
// last, so the window is filled exactly once.
void TwinDisplay::take_line(uint16_t number, std::span<const uint8_t> line) {
    if (!window_bytes.empty() && number >= window.first_line && number <= window.last_line) {
        const auto part = line.subspan(std::size_t(place.first_column) * traits.bytes_per_column,
                                       window.line_bytes);
        std::copy(part.begin(), part.end(), window_bytes.begin() + fill_offset);
        fill_offset += window.line_bytes;
    }
}

// Copies window_buffer line by line to the screen position, replacing or exclusive-oring the
// bytes of video memory. The idle wait mode 17 can take after each line only slowed the
// drawing down for the eye; the model shows the screen when the program next waits for a key,
// so there is nothing to wait for and line_delay is not used.
void TwinDisplay::draw() {
    auto screen_line = static_cast<uint16_t>(place.screen_row * traits.row_height);
    for (uint16_t i = 0; i < window.lines; ++i, ++screen_line) {
        auto destination = static_cast<uint16_t>(screen_line * traits.line_bytes() +
                                                 place.screen_column * traits.bytes_per_column);
        for (const uint8_t byte :
             window_bytes.subspan(std::size_t(i) * window.line_bytes, window.line_bytes)) {
            const uint8_t old = xor_flag == XOR_DRAWING ? pc.video.cpu_read(destination) : 0;
            pc.video.cpu_write(destination++, static_cast<uint8_t>(old ^ byte));
        }
    }
}

// The whole screen in one colour, always replacing.
void TwinDisplay::fill_screen() {
    const uint8_t colour = traits.fill_colour(name_area);
    const unsigned size = unsigned(traits.picture_lines()) * traits.line_bytes();
    for (unsigned offset = 0; offset < size; ++offset) {
        pc.video.cpu_write(static_cast<uint16_t>(offset), colour);
    }
}

// Only a block this call took from DOS goes back; whether DOS takes it is not looked at.
void TwinDisplay::give_back() {
    if (own_buffer) {
        (void)pc.memory.release(window_buffer);
    }
}

} // namespace

uint16_t display_picture_17(pc::Machine& pc, const DisplayRequest& request) {
    TwinDisplay display(pc, MODE_17, request);
    return display.run();
}

uint16_t display_picture_19(pc::Machine& pc, const DisplayRequest& request) {
    TwinDisplay display(pc, MODE_19, request);
    return display.run();
}

} // namespace sprite_cutter
