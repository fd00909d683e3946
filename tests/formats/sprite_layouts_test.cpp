// The sprite layouts a capture packs: where each pixel's bits go in the four planes, what the
// one-bit packing clears and leaves, and where a row of one byte a pixel lies in a buffer that
// may be shorter than the square.
#include "formats/sprite_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// --- Four bit planes -----------------------------------------------------------------------

struct PlanePixel {
    std::string label;
    std::size_t row, column;
    uint8_t colour;
    std::size_t byte;   // in each plane
    uint8_t mask;       // the pixel's bit in that byte
    uint8_t planes_set; // bit k: plane k has the bit
};

class PackPlanes : public testing::TestWithParam<PlanePixel> {};

TEST_P(PackPlanes, BitKOfTheColourInPlaneKAndBack) {
    const PlanePixel& p = GetParam();
    Bytes colours(64 * 64, 0);
    colours[p.row * 64 + p.column] = p.colour;
    Bytes bytes(2048, 0xCC); // all cleared by the packing
    formats::pack_planes(colours, bytes);
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t i = 0; i < 512; ++i) {
            const uint8_t want = i == p.byte && (p.planes_set >> k & 1) ? p.mask : 0;
            ASSERT_EQ(bytes[512 * k + i], want) << "plane " << k << " byte " << i;
        }
    }
    Bytes back(64 * 64, 0xEE);
    formats::unpack_planes(bytes, back);
    colours[p.row * 64 + p.column] = p.colour & 15;
    EXPECT_EQ(back, colours);
}

INSTANTIATE_TEST_SUITE_P(Pixels, PackPlanes,
                         testing::Values(PlanePixel{"TopLeft5", 0, 0, 5, 0, 0x80, 0b0101},
                                         PlanePixel{"Row2Column9White", 2, 9, 15, 17, 0x40, 0b1111},
                                         PlanePixel{"LastPixel8", 63, 63, 8, 511, 0x01, 0b1000},
                                         PlanePixel{"HighBitsDropped", 1, 7, 0xF2, 8, 0x01,
                                                    0b0010}),
                         [](const auto& row) { return row.param.label; });

// --- One bit a pixel -----------------------------------------------------------------------

struct BitsRow {
    std::string label;
    Bytes colours;
    std::size_t buffer_bytes;
    Bytes want; // the whole buffer after packing into bytes of AAh
};

class PackBits : public testing::TestWithParam<BitsRow> {};

TEST_P(PackBits, ClearsEachByteAsItIsReachedAndTheOneAfter) {
    Bytes bytes(GetParam().buffer_bytes, 0xAA);
    formats::pack_bits(GetParam().colours, bytes);
    EXPECT_EQ(bytes, GetParam().want);
}

Bytes repeat(std::initializer_list<uint8_t> pattern, std::size_t times) {
    Bytes out;
    for (std::size_t i = 0; i < times; ++i) {
        out.insert(out.end(), pattern);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Squares, PackBits,
    testing::Values(
        // Bit 0 of each colour only, the first pixel in bit 7.
        BitsRow{"EightPixels", {1, 0, 3, 2, 0, 0, 1, 1}, 4, {0xA3, 0x00, 0xAA, 0xAA}},
        // A 3 x 3 square: nine bits, no gap at the row ends; the second byte was reached.
        BitsRow{"ThreeByThree", Bytes(9, 1), 4, {0xFF, 0x80, 0xAA, 0xAA}},
        BitsRow{"NothingToPack", {}, 2, {0x00, 0xAA}},
        // Sixteen bits into one byte: the rest is dropped, nothing beyond is written.
        BitsRow{"BufferShorterThanTheSquare", Bytes(16, 1), 1, {0xFF}},
        BitsRow{"NoBufferAtAll", Bytes(8, 1), 0, {}},
        BitsRow{"TwoBytesOfAlternatePixels", repeat({1, 0}, 8), 3, {0xAA, 0xAA, 0x00}}),
    [](const auto& row) { return row.param.label; });

TEST(UnpackBits, SetBitsAreColourOne) {
    const Bytes bytes{0xA3, 0x01};
    Bytes colours(16, 7);
    formats::unpack_bits(bytes, colours);
    EXPECT_EQ(colours, (Bytes{1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1}));
}

// --- One byte a pixel ----------------------------------------------------------------------

struct RowPlace {
    std::string label;
    std::size_t buffer_bytes, side, row;
    std::size_t offset, size; // of the row in the buffer; size 0: empty
};

class ByteRow : public testing::TestWithParam<RowPlace> {};

TEST_P(ByteRow, RowRAtSideTimesRCutAtTheEnd) {
    const RowPlace& p = GetParam();
    Bytes bytes(p.buffer_bytes);
    const auto row = formats::byte_row(bytes, p.side, p.row);
    EXPECT_EQ(row.size(), p.size);
    if (p.size != 0) {
        EXPECT_EQ(row.data() - bytes.data(), static_cast<std::ptrdiff_t>(p.offset));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ByteRow,
                         testing::Values(RowPlace{"FirstRow", 1024, 32, 0, 0, 32},
                                         RowPlace{"LastRow", 1024, 32, 31, 992, 32},
                                         RowPlace{"RowCutShort", 2048, 200, 10, 2000, 48},
                                         RowPlace{"RowBeyond", 2048, 200, 11, 0, 0},
                                         RowPlace{"RowJustAtTheEnd", 64, 32, 2, 0, 0}),
                         [](const auto& row) { return row.param.label; });

} // namespace
