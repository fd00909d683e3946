// The EGA planar display: takes the picture's header, works out the part of the picture that
// fits the fixed display window (formats/ega_window.h), and decodes the picture line by line
// from a read-ahead block of DOS memory straight into the bit planes of video memory, reading
// no more of the file than the window's lines take.
#include "sprite_cutter/display/ega_display.h"

#include <array>
#include <cstddef>
#include <span>

#include "formats/ega_window.h"
#include "formats/scan_line_reader.h"
#include "pcx/pcx_header.h"

namespace sprite_cutter {

namespace {

constexpr uint16_t READ_BUFFER_PARAGRAPHS = 4032;

// The read-ahead block of file data.
struct ReadBuffer {
    uint16_t segment = 0;
    uint16_t paragraphs = 0;
    std::span<uint8_t> bytes; // the block's memory
};

// The routine's own variables, made afresh for every call. It is the scan line reader's
// source of blocks: each block is one read of the file into the read-ahead block.
struct EgaDisplay final : formats::BlockSource {
    // The Map Mask values for bit planes 0, 1, 2 and 3.
    static constexpr std::array<uint8_t, formats::EGA_MAX_PLANES> plane_masks{0x01, 0x02, 0x04,
                                                                              0x08};

    EgaDisplay(pc::Machine& machine, const char* picture_name) : pc(machine), name(picture_name) {}

    pc::Machine& pc;
    const char* name; // the caller's zero-terminated DOS name, used where it lies
    uint8_t error_letter = LOAD_NO_ERROR;
    uint8_t error_code = LOAD_CODE_NONE;
    uint16_t handle = 0;

    pcx::PcxHeader header;
    formats::EgaWindow window;

    std::array<uint8_t, formats::EGA_LINE_BUFFER_SIZE> line_buffer{};
    ReadBuffer read_buffer;
    formats::ScanLineReader reader{*this};

    uint16_t run();
    uint16_t load_status() const { return static_cast<uint16_t>(error_letter << 8 | error_code); }
    bool fail(uint8_t letter, uint16_t code);
    bool open_picture();
    bool read_header();
    bool work_out_window();
    bool get_read_buffer();
    std::span<const uint8_t> next_block() override;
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
    if (read_header() && work_out_window() && get_read_buffer()) {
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
    header = pcx::parse_header(header_bytes);
    return true;
}

// Every header the display refuses, whatever the reason, is "P" and FFh.
bool EgaDisplay::work_out_window() {
    const auto worked_out = formats::work_out_ega_window(header);
    if (!worked_out) {
        return fail(LOAD_ERROR_PICTURE, LOAD_CODE_NONE);
    }
    window = worked_out.value();
    return true;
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

// Fills the whole block with one read. Empty when decoding has to stop: at the end of the
// file (no failure), or when the read fails ("F" with DOS's code).
std::span<const uint8_t> EgaDisplay::next_block() {
    const auto got = pc.files.read(handle, read_buffer.bytes);
    if (!got) {
        fail(LOAD_ERROR_FILE, got.error());
        return {};
    }
    return read_buffer.bytes.first(got.value());
}

// Decodes the next scan line into line_buffer; false when decoding stopped before the line
// was complete: at the end of the file, or once the line has taken all the code a line may.
bool EgaDisplay::decode_line() {
    return reader.read_line(std::span(line_buffer).first(window.scan_line_bytes));
}

// Skips the lines above the window, then decodes and draws window_lines lines, each
// screen_line_bytes further on in video memory (16-bit offsets, wrapping at 64 KB). Stops at
// the first line that cannot be decoded whole; it stays undrawn.
void EgaDisplay::draw_picture() {
    for (uint16_t line = 0; line < window.lines_above; ++line) {
        if (!decode_line()) {
            return;
        }
    }
    pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    auto destination = window.first_destination;
    for (uint16_t line = 0; line < window.window_lines; ++line) {
        if (!decode_line()) {
            return;
        }
        draw_line(destination);
        destination = static_cast<uint16_t>(destination + window.screen_line_bytes);
    }
}

// Sends plane k of the decoded line to its bit plane through the Map Mask.
void EgaDisplay::draw_line(uint16_t destination) {
    for (int k = 0; k < window.plane_count; ++k) {
        pc.video.port_out(pc::SEQ_DATA_PORT,
                          plane_masks[static_cast<std::size_t>(formats::bit_plane(window, k))]);
        pc.video.cpu_write_block(
            destination,
            std::span(line_buffer).subspan(formats::plane_start(window, k), window.window_columns));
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
