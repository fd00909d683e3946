// Tests of the PCX header record: every field read from and written to its own bytes.
#include "pcx/pcx_header.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// A header whose every byte differs from its neighbours, so a field read from the wrong
// offset, with its bytes swapped or into the wrong member shows at once. The 16-bit fields
// are (offset + 1) | (offset + 2) << 8 and so on; the bytes are laid out by hand here, not by
// the code under test.
std::array<uint8_t, pcx::HEADER_SIZE> distinct_header_bytes() {
    std::array<uint8_t, pcx::HEADER_SIZE> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i + 1);
    }
    bytes[65] = 0xFE; // plane_count: taken as a signed number, -2
    return bytes;
}

TEST(PcxHeader, ParseTakesEveryFieldFromItsOwnBytesLittleEndian) {
    const auto bytes = distinct_header_bytes();
    const pcx::PcxHeader header = pcx::parse_header(bytes);

    EXPECT_EQ(header.manufacturer, 0x01);
    EXPECT_EQ(header.version, 0x02);
    EXPECT_EQ(header.encoding, 0x03);
    EXPECT_EQ(header.bits_per_pixel, 0x04);
    EXPECT_EQ(header.x_min, 0x0605);
    EXPECT_EQ(header.y_min, 0x0807);
    EXPECT_EQ(header.x_max, 0x0A09);
    EXPECT_EQ(header.y_max, 0x0C0B);
    EXPECT_EQ(header.h_res, 0x0E0D);
    EXPECT_EQ(header.v_res, 0x100F);
    EXPECT_EQ(header.header_palette.front(), 0x11);
    EXPECT_EQ(header.header_palette.back(), 0x40);
    EXPECT_EQ(header.reserved, 0x41);
    EXPECT_EQ(header.plane_count, -2);
    EXPECT_EQ(header.bytes_per_line, 0x4443);
    EXPECT_EQ(header.palette_info, 0x4645);
    EXPECT_EQ(header.filler.front(), 0x47);
    EXPECT_EQ(header.filler.back(), 0x80);
}

TEST(PcxHeader, SerializeGivesBackTheBytesItWasParsedFrom) {
    const auto bytes = distinct_header_bytes();
    EXPECT_EQ(pcx::serialize_header(pcx::parse_header(bytes)), bytes);
}

TEST(PcxHeader, SerializePutsEachFieldAtItsOffset) {
    pcx::PcxHeader header;
    header.manufacturer = 0x0A;
    header.version = 5;
    header.encoding = 1;
    header.bits_per_pixel = 1;
    header.x_max = 639;
    header.y_max = 349;
    header.h_res = 640;
    header.v_res = 350;
    header.header_palette[47] = 0xAB;
    header.plane_count = 4;
    header.bytes_per_line = 80;
    header.palette_info = 0x1234;
    header.filler[1] = 94;
    header.filler[57] = 0xCD;

    const auto bytes = pcx::serialize_header(header);
    std::array<uint8_t, pcx::HEADER_SIZE> expected{};
    expected[0] = 0x0A;
    expected[1] = 5;
    expected[2] = 1;
    expected[3] = 1;
    expected[8] = 0x7F; // 639 = 027Fh
    expected[9] = 0x02;
    expected[10] = 0x5D; // 349 = 015Dh
    expected[11] = 0x01;
    expected[12] = 0x80; // 640 = 0280h
    expected[13] = 0x02;
    expected[14] = 0x5E; // 350 = 015Eh
    expected[15] = 0x01;
    expected[63] = 0xAB;
    expected[65] = 4;
    expected[66] = 80;
    expected[68] = 0x34;
    expected[69] = 0x12;
    expected[71] = 94;
    expected[127] = 0xCD;
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(pcx::parse_header(bytes), header);
}

} // namespace
