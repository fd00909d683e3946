// The EGA planar display: takes the picture's header, works out the part of the picture that
// fits the fixed display window, and decodes the picture line by line from a read-ahead block
// of DOS memory straight into the bit planes of video memory, reading no more of the file than
// the window's lines take.
#include "sprite_cutter/display/ega_display.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "pcx/line_code_allowance.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace sprite_cutter {

namespace {

// Which part of the picture is drawn and where. Columns count bytes of one plane's line
// (8 pixels each), rows count bands of lines_per_row scan lines; both start at 1.
struct DisplayWindow {
    uint8_t first_column;
    uint8_t last_column;
    uint8_t first_row;
    uint8_t last_row;
    uint8_t screen_column;
    uint8_t screen_row;
};

// The whole picture, up to 80 bytes wide and 25 rows high, from the top-left corner.
constexpr DisplayWindow display_window{1, 80, 1, 25, 1, 1};

constexpr std::size_t LINE_BUFFER_SIZE = 320; // one scan line of four planes of 80 bytes
constexpr int16_t MAX_PLANES = 4;
constexpr uint16_t READ_BUFFER_PARAGRAPHS = 4032;
constexpr uint16_t SCREEN_ROWS = 25;    // v_res / 25 is the number of lines in one row
constexpr uint16_t PIXELS_PER_BYTE = 8; // h_res / 8 is the bytes of one video memory line

// Plane k's part of a scan line of at most 320 bytes and 4 planes starts at k * bytes_per_line,
// at most byte 240, so a copy of up to 80 bytes from it stays inside line_buffer even when the
// header names a picture wider than its bytes_per_line.
static_assert(display_window.last_column <= LINE_BUFFER_SIZE / MAX_PLANES);

// The read-ahead block of file data.
struct ReadBuffer {
    uint16_t segment = 0;
    uint16_t paragraphs = 0;
    uint16_t position = 0;    // the next unread byte
    uint16_t bytes_left = 0;  // bytes read from the file and not yet taken
    std::span<uint8_t> bytes; // the block's memory
};

// The routine's own variables, made afresh for every call.
struct EgaDisplay {
    // The Map Mask values for bit planes 3, 2, 1 and 0.
    static constexpr std::array<uint8_t, MAX_PLANES> plane_masks{0x08, 0x04, 0x02, 0x01};

    EgaDisplay(pc::Machine& machine, const char* picture_name) : pc(machine), name(picture_name) {}

    pc::Machine& pc;
    const char* name; // the caller's zero-terminated DOS name, used where it lies
    uint8_t error_letter = LOAD_NO_ERROR;
    uint8_t error_code = LOAD_CODE_NONE;
    uint16_t handle = 0;

    // Header values.
    uint16_t x_min = 0;
    uint16_t y_min = 0;
    uint16_t x_max = 0;
    uint16_t y_max = 0;
    uint16_t h_res = 0;
    uint16_t v_res = 0;
    int16_t plane_count = 0;
    uint16_t bytes_per_line = 0;

    // Derived values.
    uint16_t scan_line_bytes = 0; // plane_count * bytes_per_line, at most 320
    uint8_t lines_per_row = 0;
    uint16_t screen_line_bytes = 0;
    uint16_t window_lines = 0;
    uint16_t window_columns = 0;

    std::array<uint8_t, LINE_BUFFER_SIZE> line_buffer{};
    ReadBuffer read_buffer;
    pcx::RunLengthDecoder decoder{pcx::RunPastEnd::drop};

    uint16_t run();
    uint16_t load_status() const { return static_cast<uint16_t>(error_letter << 8 | error_code); }
    bool fail(uint8_t letter, uint16_t code);
    bool open_picture();
    bool read_header();
    bool picture_fits();
    bool work_out_window();
    bool work_out_lines();
    bool work_out_columns();
    bool get_read_buffer();
    bool refill();
    bool decode_line();
    void draw_picture();
    void draw_line(uint16_t destination);
    void release_read_buffer();
};

// Opens the file, takes the header, works out the window, draws it through a read-ahead
// block, gives the block back and closes the file; a failure skips the steps that need it.
uint16_t EgaDisplay::run() {
    if (!open_picture()) {
        return load_status(); // there is nothing to close
    }
    if (read_header() && picture_fits() && work_out_window() && get_read_buffer()) {
        draw_picture();
        release_read_buffer();
    }
    (void)pc.files.close(handle); // nothing is done about a failed close
    return load_status();
}

// Records a failure, replacing any earlier one; always false.
bool EgaDisplay::fail(uint8_t letter, uint16_t code) {
    error_letter = letter;
    error_code = static_cast<uint8_t>(code);
    return false;
}

bool EgaDisplay::open_picture() {
    const auto opened = pc.files.open(name, pc::dos::ACCESS_READ);
    if (!opened) {
        return fail(LOAD_ERROR_FILE, opened.error());
    }
    handle = opened.value();
    return true;
}

// One read of the header into line_buffer, which is free for scan lines once the header's
// values are taken.
bool EgaDisplay::read_header() {
    const auto header_bytes = std::span(line_buffer).first<pcx::HEADER_SIZE>();
    const auto got = pc.files.read(handle, header_bytes);
    if (!got) {
        return fail(LOAD_ERROR_FILE, got.error());
    }
    if (got.value() < pcx::HEADER_SIZE) {
        return fail(LOAD_ERROR_FILE, got.value()); // the code is the number of bytes read
    }
    const pcx::PcxHeader header = pcx::parse_header(header_bytes);
    x_min = header.x_min;
    y_min = header.y_min;
    x_max = header.x_max;
    y_max = header.y_max;
    h_res = header.h_res;
    v_res = header.v_res;
    plane_count = header.plane_count; // sign-extended
    bytes_per_line = header.bytes_per_line;
    return true;
}

// Refuses the pictures that the four plane masks, line_buffer and the 8-bit lines_per_row
// cannot hold. The length of a scan line is worked out in full, since a 16-bit product could
// wrap round to a small number and let a far larger line past.
bool EgaDisplay::picture_fits() {
    const bool planes_known = plane_count >= 1 && plane_count <= MAX_PLANES;
    const std::size_t line_length = planes_known ? std::size_t(plane_count) * bytes_per_line : 0;
    if (!planes_known || line_length > LINE_BUFFER_SIZE || v_res / SCREEN_ROWS > UINT8_MAX) {
        return fail(LOAD_ERROR_PICTURE, LOAD_CODE_NONE);
    }
    scan_line_bytes = static_cast<uint16_t>(line_length);
    return true;
}

bool EgaDisplay::work_out_window() {
    lines_per_row = static_cast<uint8_t>(v_res / SCREEN_ROWS);
    screen_line_bytes = static_cast<uint16_t>(h_res / PIXELS_PER_BYTE);
    if (!work_out_lines() || !work_out_columns()) {
        return fail(LOAD_ERROR_PICTURE, LOAD_CODE_NONE);
    }
    return true;
}

// window_lines: the window's rows of lines, or the picture's lines below the rows skipped,
// whichever is fewer (compared unsigned); false when that leaves nothing (compared signed).
bool EgaDisplay::work_out_lines() {
    constexpr DisplayWindow w = display_window;
    if (w.last_row - w.first_row < 0) {
        return false;
    }
    const auto rows_wanted = static_cast<uint16_t>((w.last_row - w.first_row + 1) * lines_per_row);
    const auto picture_lines = static_cast<uint16_t>(y_max - y_min + 1);
    const auto lines_above = static_cast<uint16_t>((w.first_row - 1) * lines_per_row);
    const auto lines_available = static_cast<uint16_t>(picture_lines - lines_above);
    window_lines = std::min(rows_wanted, lines_available);
    return static_cast<int16_t>(window_lines) > 0;
}

// window_columns: the window's columns, or the picture's whole bytes from the first column
// on, whichever is fewer (compared unsigned); false when that leaves nothing (signed).
bool EgaDisplay::work_out_columns() {
    constexpr DisplayWindow w = display_window;
    if (w.last_column - w.first_column < 0) {
        return false;
    }
    const auto columns_wanted = static_cast<uint16_t>(w.last_column - w.first_column + 1);
    const auto picture_pixels = static_cast<uint16_t>(x_max - x_min + 1);
    const auto picture_bytes = static_cast<uint16_t>(picture_pixels / PIXELS_PER_BYTE);
    const auto columns_available = static_cast<uint16_t>(picture_bytes - w.first_column + 1);
    window_columns = std::min(columns_wanted, columns_available);
    return static_cast<int16_t>(window_columns) > 0;
}

// Asks DOS for 4032 paragraphs, and when it has not that much, for the largest block it has.
bool EgaDisplay::get_read_buffer() {
    uint16_t paragraphs = READ_BUFFER_PARAGRAPHS;
    auto block = pc.memory.allocate(paragraphs);
    if (!block && block.error().error == pc::dos::ERROR_NOT_ENOUGH_MEMORY &&
        block.error().largest_paragraphs > 0) {
        paragraphs = block.error().largest_paragraphs;
        block = pc.memory.allocate(paragraphs);
    }
    if (!block) {
        return fail(LOAD_ERROR_MEMORY, block.error().error);
    }
    read_buffer.segment = block.value();
    read_buffer.paragraphs = paragraphs;
    read_buffer.bytes = pc.memory.block(read_buffer.segment)
                            .first(std::size_t(paragraphs) * pc::dos::PARAGRAPH_BYTES);
    return true;
}

// Fills the whole block with one read. False when decoding has to stop: at the end of the
// file (no failure), or when the read fails ("F" with DOS's code).
bool EgaDisplay::refill() {
    const auto got = pc.files.read(handle, read_buffer.bytes);
    if (!got) {
        return fail(LOAD_ERROR_FILE, got.error());
    }
    if (got.value() == 0) {
        return false;
    }
    read_buffer.position = 0;
    read_buffer.bytes_left = got.value();
    return true;
}

// Decodes the next scan line into line_buffer; false when decoding stopped before the line
// was complete: at the end of the file, or once the line has taken all the code a line may
// (pcx/line_code_allowance.h), which is then taken as the end of the file. The decoder is
// handed the rest of the line each time, so a run that reaches past the line's end is cut
// there and the next line starts with the next code byte; a count byte and its value may lie
// in different blocks.
bool EgaDisplay::decode_line() {
    const auto line = std::span(line_buffer).first(scan_line_bytes);
    pcx::LineCodeAllowance allowance(line.size());
    std::size_t filled = 0;
    while (filled < line.size()) {
        if (allowance.spent() || (read_buffer.bytes_left == 0 && !refill())) {
            return false;
        }
        const auto input = allowance.usable(
            read_buffer.bytes.subspan(read_buffer.position, read_buffer.bytes_left));
        const auto step = decoder.decode(input, line.subspan(filled));
        allowance.spend(step.consumed);
        read_buffer.position = static_cast<uint16_t>(read_buffer.position + step.consumed);
        read_buffer.bytes_left = static_cast<uint16_t>(read_buffer.bytes_left - step.consumed);
        filled += step.produced;
    }
    return true;
}

// Skips the lines above the window, then decodes and draws window_lines lines, each
// screen_line_bytes further on in video memory (16-bit offsets, wrapping at 64 KB). Stops at
// the first line that cannot be decoded whole; it stays undrawn.
void EgaDisplay::draw_picture() {
    constexpr DisplayWindow w = display_window;
    const auto lines_above = static_cast<uint16_t>((w.first_row - 1) * lines_per_row);
    for (uint16_t line = 0; line < lines_above; ++line) {
        if (!decode_line()) {
            return;
        }
    }
    pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    auto destination = static_cast<uint16_t>(
        (w.screen_column - 1) + (w.screen_row - 1) * lines_per_row * screen_line_bytes);
    for (uint16_t line = 0; line < window_lines; ++line) {
        if (!decode_line()) {
            return;
        }
        draw_line(destination);
        destination = static_cast<uint16_t>(destination + screen_line_bytes);
    }
}

// Sends plane k of the decoded line to bit plane 4 - plane_count + k: plane 0 of a
// four-plane picture to bit plane 0, a one-plane picture to bit plane 3.
void EgaDisplay::draw_line(uint16_t destination) {
    for (int16_t k = 0; k < plane_count; ++k) {
        pc.video.port_out(pc::SEQ_DATA_PORT, plane_masks[plane_count - 1 - k]);
        const std::size_t start = std::size_t(k) * bytes_per_line + display_window.first_column - 1;
        pc.video.cpu_write_block(destination,
                                 std::span(line_buffer).subspan(start, window_columns));
    }
}

void EgaDisplay::release_read_buffer() {
    const auto released = pc.memory.release(read_buffer.segment);
    if (!released) {
        fail(LOAD_ERROR_RELEASE, released.error());
    }
}

} // namespace

uint16_t display_picture_ega(pc::Machine& pc, const char* name) {
    EgaDisplay display(pc, name);
    return display.run();
}

} // namespace sprite_cutter
