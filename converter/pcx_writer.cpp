// Writing the picture on the screen as a PCX file: the header record with its EGA palette,
// and each line of all four planes coded into runs that end at the line's end.
#include "converter/pcx_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace converter {

namespace {

constexpr int PLANE_COUNT = 4;
constexpr uint16_t PLANE_LINE_BYTES = 80; // in every mode, mode 13 included
constexpr std::size_t FILE_LINE_BYTES = PLANE_COUNT * PLANE_LINE_BYTES;

// The sixteen colours of the EGA as red, green, blue; entry 6 is 170, 170, 0.
constexpr std::array<uint8_t, pcx::HEADER_PALETTE_SIZE> EGA_PALETTE = {
    0,  0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
    0,  170, 170, 170, 0,   170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
    85, 85,  255, 255, 255, 85,  85,  255, 85, 255, 255, 255, 85,  255, 255, 255,
};

// Bytes 71 and 72 of the header, in the unused rest from byte 70, hold the number 350.
constexpr std::size_t FILLER_350_AT = 1;

pcx::PcxHeader picture_header(int16_t picture_height) {
    pcx::PcxHeader header;
    header.manufacturer = 0x0A;
    header.version = 5;
    header.encoding = 1;
    header.bits_per_pixel = 1;
    header.x_max = 639;
    header.y_max = static_cast<uint16_t>(picture_height - 1);
    header.h_res = 640;
    header.v_res = 350;
    header.header_palette = EGA_PALETTE;
    header.plane_count = PLANE_COUNT;
    header.bytes_per_line = PLANE_LINE_BYTES;
    header.filler[FILLER_350_AT] = 350 & 0xFF;
    header.filler[FILLER_350_AT + 1] = 350 >> 8;
    return header;
}

// One file line of four planes, read from the video offset.
void read_back_line(pc::Machine& pc, uint16_t offset, std::span<uint8_t, FILE_LINE_BYTES> line) {
    for (int p = 0; p < PLANE_COUNT; ++p) {
        pc.video.port_out(pc::GC_DATA_PORT, static_cast<uint8_t>(p));
        pc.video.cpu_read_block(offset, line.subspan(p * PLANE_LINE_BYTES, PLANE_LINE_BYTES));
    }
}

// The line as runs of equal bytes, which may run on from one plane into the next; 0, or -1
// when a write failed.
int16_t put_line_runs(std::span<const uint8_t> line, std::FILE* stream) {
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t count = pcx::equal_run(line.subspan(start));
        if (put_pcx_run(line[start], count, stream) != 0) {
            return -1;
        }
        start += count;
    }
    return 0;
}

// The picture's lines; false at the first failed write.
bool write_pcx_lines(Converter& app, std::FILE* stream) {
    std::array<uint8_t, FILE_LINE_BYTES> plane_line{};
    app.pc.video.port_out(pc::GC_INDEX_PORT, pc::GC_READ_MAP_SELECT);
    uint16_t offset = 0;
    for (int16_t y = 0; y < app.picture_height; ++y) {
        read_back_line(app.pc, offset, plane_line);
        offset = static_cast<uint16_t>(offset + PLANE_LINE_BYTES);
        if (put_line_runs(plane_line, stream) != 0) {
            return false;
        }
    }
    return true;
}

// Writes the header and the lines and closes the stream; true when every byte went out.
bool write_picture(Converter& app, std::FILE* stream) {
    const bool written =
        write_pcx_header(stream, app.picture_height) && write_pcx_lines(app, stream);
    return std::fclose(stream) == 0 && written; // buffered bytes that cannot go fail here
}

// An earlier picture of the name is replaced only by a complete one: the new picture goes to a
// file beside it (the name followed through links), which takes the old one's place once it is
// whole, so a full disk leaves the earlier picture as it was. Nothing when there is no plain,
// writable file to keep or no file can be made beside it: the picture is then written in place.
std::optional<PcxWrite> replace_whole(Converter& app, const char* name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(pc::resolve_dos_name(name), error);
    if (error || !fs::is_regular_file(target, error) || pc::is_read_only(target.string())) {
        return std::nullopt;
    }
    fs::path fresh = target;
    fresh += ".new";
    std::FILE* stream = std::fopen(fresh.c_str(), "wbx"); // never one that is there already
    if (stream == nullptr) {
        return std::nullopt;
    }
    const fs::perms kept = fs::status(target, error).permissions();
    if (!error) {
        fs::permissions(fresh, kept, error); // the new file keeps the old one's permissions
    }
    if (write_picture(app, stream)) {
        fs::rename(fresh, target, error);
        if (!error) {
            return PcxWrite::written;
        }
    }
    fs::remove(fresh, error);
    return PcxWrite::write_failed;
}

} // namespace

PcxWrite write_pcx_file(Converter& app) {
    if (!name_is_set(app.output_name)) {
        return PcxWrite::not_created;
    }
    const char* name = app.output_name.data();
    if (const auto replaced = replace_whole(app, name)) {
        return *replaced;
    }
    std::FILE* stream = pc::open_stream(name, "wb");
    if (stream == nullptr) {
        return PcxWrite::not_created;
    }
    if (!write_picture(app, stream)) {
        (void)pc::delete_file(name); // an incomplete picture is worse than none
        return PcxWrite::write_failed;
    }
    return PcxWrite::written;
}

bool write_pcx_header(std::FILE* stream, int16_t picture_height) {
    const auto bytes = pcx::serialize_header(picture_header(picture_height));
    return std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1;
}

int16_t put_pcx_run(uint8_t byte, std::size_t count, std::FILE* stream) {
    // Each part of the run is coded in a buffer of two bytes: the writer makes no allocation,
    // however many runs a picture has.
    std::array<uint8_t, 2> code{};
    while (count > 0) {
        const std::size_t part = std::min(count, pcx::RUN_MAX);
        const std::size_t length = pcx::encode_run(byte, part, code.data());
        for (std::size_t i = 0; i < length; ++i) {
            if (std::fputc(code[i], stream) == EOF) {
                return -1;
            }
        }
        count -= part;
    }
    return 0;
}

} // namespace converter
