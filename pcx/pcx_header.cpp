// Conversion of the PCX header record to and from its 128 file bytes. The layout is written
// down once, in visit_fields, and both directions walk that one list.
#include "pcx/pcx_header.h"

namespace pcx {
namespace {

// Byte offsets of the fields within the header.
constexpr std::size_t OFFSET_MANUFACTURER = 0;
constexpr std::size_t OFFSET_VERSION = 1;
constexpr std::size_t OFFSET_ENCODING = 2;
constexpr std::size_t OFFSET_BITS_PER_PIXEL = 3;
constexpr std::size_t OFFSET_X_MIN = 4;
constexpr std::size_t OFFSET_Y_MIN = 6;
constexpr std::size_t OFFSET_X_MAX = 8;
constexpr std::size_t OFFSET_Y_MAX = 10;
constexpr std::size_t OFFSET_H_RES = 12;
constexpr std::size_t OFFSET_V_RES = 14;
constexpr std::size_t OFFSET_HEADER_PALETTE = 16;
constexpr std::size_t OFFSET_RESERVED = 64;
constexpr std::size_t OFFSET_PLANE_COUNT = 65;
constexpr std::size_t OFFSET_BYTES_PER_LINE = 66;
constexpr std::size_t OFFSET_PALETTE_INFO = 68;
constexpr std::size_t OFFSET_FILLER = 70;

static_assert(OFFSET_HEADER_PALETTE + HEADER_PALETTE_SIZE == OFFSET_RESERVED);
static_assert(OFFSET_FILLER + HEADER_FILLER_SIZE == HEADER_SIZE);

// Calls visit(offset, field) for every field of the record, in file order. Header is
// PcxHeader or const PcxHeader, so reading and writing share this one list.
template <typename Header, typename Visitor> void visit_fields(Header& header, Visitor&& visit) {
    visit(OFFSET_MANUFACTURER, header.manufacturer);
    visit(OFFSET_VERSION, header.version);
    visit(OFFSET_ENCODING, header.encoding);
    visit(OFFSET_BITS_PER_PIXEL, header.bits_per_pixel);
    visit(OFFSET_X_MIN, header.x_min);
    visit(OFFSET_Y_MIN, header.y_min);
    visit(OFFSET_X_MAX, header.x_max);
    visit(OFFSET_Y_MAX, header.y_max);
    visit(OFFSET_H_RES, header.h_res);
    visit(OFFSET_V_RES, header.v_res);
    visit(OFFSET_HEADER_PALETTE, header.header_palette);
    visit(OFFSET_RESERVED, header.reserved);
    visit(OFFSET_PLANE_COUNT, header.plane_count);
    visit(OFFSET_BYTES_PER_LINE, header.bytes_per_line);
    visit(OFFSET_PALETTE_INFO, header.palette_info);
    visit(OFFSET_FILLER, header.filler);
}

// Takes each field from the file bytes.
struct FieldReader {
    std::span<const uint8_t, HEADER_SIZE> bytes;

    void operator()(std::size_t offset, uint8_t& field) const { field = bytes[offset]; }
    void operator()(std::size_t offset, int8_t& field) const {
        field = static_cast<int8_t>(bytes[offset]);
    }
    void operator()(std::size_t offset, uint16_t& field) const {
        field = static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
    }
    template <std::size_t N>
    void operator()(std::size_t offset, std::array<uint8_t, N>& field) const {
        for (std::size_t i = 0; i < N; ++i) {
            field[i] = bytes[offset + i];
        }
    }
};

// Puts each field into the file bytes.
struct FieldWriter {
    std::array<uint8_t, HEADER_SIZE>& bytes;

    void operator()(std::size_t offset, uint8_t field) const { bytes[offset] = field; }
    void operator()(std::size_t offset, int8_t field) const {
        bytes[offset] = static_cast<uint8_t>(field);
    }
    void operator()(std::size_t offset, uint16_t field) const {
        bytes[offset] = static_cast<uint8_t>(field & 0xFF);
        bytes[offset + 1] = static_cast<uint8_t>(field >> 8);
    }
    template <std::size_t N>
    void operator()(std::size_t offset, const std::array<uint8_t, N>& field) const {
        for (std::size_t i = 0; i < N; ++i) {
            bytes[offset + i] = field[i];
        }
    }
};

} // namespace

PcxHeader parse_header(std::span<const uint8_t, HEADER_SIZE> bytes) {
    PcxHeader header;
    visit_fields(header, FieldReader{bytes});
    return header;
}

std::array<uint8_t, HEADER_SIZE> serialize_header(const PcxHeader& header) {
    std::array<uint8_t, HEADER_SIZE> bytes{};
    visit_fields(header, FieldWriter{bytes});
    return bytes;
}

} // namespace pcx
