// Writing the picture on the screen as a PCX file: the header record with its EGA palette,
// and each line of all four planes coded into runs that end at the line's end.
#include "converter/pcx_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "formats/converter_header_palette.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"

namespace converter {

namespace {

constexpr int PLANE_COUNT = 4;
constexpr uint16_t PLANE_LINE_BYTES = 80; // in every mode, mode 13 included
constexpr std::size_t FILE_LINE_BYTES = PLANE_COUNT * PLANE_LINE_BYTES;

// Bytes 71 and 72 of the header, in the unused rest from byte 70, hold the number 350.
constexpr std::size_t FILLER_350_AT = 1;

pcx::PcxHeader picture_header(int16_t picture_height) {
    pcx::PcxHeader header;
    header.manufacturer = pcx::PCX_MANUFACTURER;
    header.version = pcx::PCX_VERSION;
    header.encoding = pcx::PCX_RUN_LENGTH;
    header.bits_per_pixel = 1;
    header.x_max = 639;
    header.y_max = static_cast<uint16_t>(picture_height - 1);
    header.h_res = 640;
    header.v_res = 350;
    header.header_palette = formats::CONVERTER_HEADER_PALETTE;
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
int16_t put_line_runs(std::span<const uint8_t> line, files::FileWriter& stream) {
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
bool write_pcx_lines(Converter& app, files::FileWriter& stream) {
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

} // namespace

PcxWrite write_pcx_file(Converter& app) {
    if (!name_is_set(app.output_name)) {
        return PcxWrite::not_created;
    }
    auto stream = files::FileWriter::create(app.output_name.data());
    if (!stream) {
        return PcxWrite::not_created;
    }
    const bool written = write_pcx_header(stream.value(), app.picture_height) &&
                         write_pcx_lines(app, stream.value()) && stream.value().commit();
    return written ? PcxWrite::written : PcxWrite::write_failed; // the writer undoes a failure
}

bool write_pcx_header(files::FileWriter& stream, int16_t picture_height) {
    const auto bytes = pcx::serialize_header(picture_header(picture_height));
    return stream.write(bytes).ok();
}

int16_t put_pcx_run(uint8_t byte, std::size_t count, files::FileWriter& stream) {
    std::array<uint8_t, 2> code{};
    while (count > 0) {
        const std::size_t part = std::min(count, pcx::RUN_MAX);
        const std::size_t length = pcx::encode_run(byte, part, code.data());
        for (std::size_t i = 0; i < length; ++i) {
            if (!stream.put(code[i])) {
                return -1;
            }
        }
        count -= part;
    }
    return 0;
}

} // namespace converter
