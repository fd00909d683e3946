// The converter's reading of a CGA picture without the machine: the packed pairs (what they
// store, where they stop, what they count), a dump's header, the banks put in line order,
// the pixels of a byte and the lines of mode 16.
#include "formats/cga_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Buffer = std::array<uint8_t, formats::CGA_READ_BYTES>;

Buffer packed_source(const Bytes& pairs) {
    Buffer source{};
    source[0] = 'p';
    source[1] = 'q';
    std::copy(pairs.begin(), pairs.end(), source.begin() + 2);
    return source;
}

struct Destination {
    Buffer bytes;
    std::array<uint8_t, 64> guard; // what lies beyond must never be written
};

// --- The packed pairs ----------------------------------------------------------------------

struct PairsRow {
    std::string label;
    Bytes pairs;      // from offset 2
    Bytes want_first; // the first bytes of the destination; the rest keeps its canary
    std::size_t given;
};

class UnpackCga : public testing::TestWithParam<PairsRow> {};

TEST_P(UnpackCga, WritesWhatThePairsSayAndKeepsTheRest) {
    const Buffer source = packed_source(GetParam().pairs);
    Destination d;
    d.bytes.fill(0xCC);
    EXPECT_EQ(formats::unpack_cga(source, d.bytes), GetParam().given);
    const Bytes& want = GetParam().want_first;
    EXPECT_EQ(Bytes(d.bytes.begin(), d.bytes.begin() + static_cast<std::ptrdiff_t>(want.size())),
              want);
    EXPECT_EQ(d.bytes[want.size()], 0xCC);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, UnpackCga,
    testing::Values(PairsRow{"FiveTimes55h", {5, 0x55}, {0x55, 0x55, 0x55, 0x55, 0x55}, 5},
                    PairsRow{"ThreeZeros", {255, 3, 1, 0x77}, {0, 0, 0, 0x77}, 4},
                    PairsRow{"NoZeros", {255, 0, 2, 0x77}, {0x77, 0x77}, 2},
                    PairsRow{"CountZeroEnds", {2, 0x11, 0, 0x22, 3, 0x33}, {0x11, 0x11}, 2},
                    PairsRow{"Count254", {254, 0xC3}, Bytes(254, 0xC3), 254},
                    PairsRow{"NothingAtAll", {}, {}, 0}),
    [](const auto& row) { return row.param.label; });

TEST(UnpackCga, ThePairAtOffset16192IsTheLastRead) {
    Buffer source = packed_source({});
    for (std::size_t at = 2; at < 16192; at += 2) {
        source[at] = 255; // (255, 0): nothing
    }
    source[16192] = 1;
    source[16193] = 0xAA;
    source[16194] = 1;
    source[16195] = 0xBB;
    Destination d;
    d.bytes.fill(0xCC);
    EXPECT_EQ(formats::unpack_cga(source, d.bytes), 1u);
    EXPECT_EQ(d.bytes[0], 0xAA);
    EXPECT_EQ(d.bytes[1], 0xCC);
}

// 100 pairs of 254 bytes: 25,400 bytes, of which the 17,000 the buffer holds are stored and
// all are counted; pairs after the buffer is full store nothing, even a run of zeros.
TEST(UnpackCga, StoresNothingBeyondTheBufferAndCountsAll) {
    Bytes pairs;
    for (int i = 0; i < 100; ++i) {
        pairs.insert(pairs.end(), {254, 0x5A});
    }
    pairs.insert(pairs.end(), {255, 9});
    const Buffer source = packed_source(pairs);
    Destination d;
    d.guard.fill(0xEE);
    EXPECT_EQ(formats::unpack_cga(source, d.bytes), 25409u);
    EXPECT_TRUE(std::all_of(d.bytes.begin(), d.bytes.end(), [](uint8_t b) { return b == 0x5A; }));
    EXPECT_TRUE(std::all_of(d.guard.begin(), d.guard.end(), [](uint8_t b) { return b == 0xEE; }));
}

// A run that crosses the buffer's end fills it to the last byte.
TEST(UnpackCga, ARunAcrossTheEndFillsTheBufferExactly) {
    Bytes pairs;
    for (int i = 0; i < 66; ++i) {
        pairs.insert(pairs.end(), {254, 0x11}); // 16,764 bytes
    }
    pairs.insert(pairs.end(), {250, 0x22}); // 236 of them fit
    Destination d;
    d.guard.fill(0xEE);
    EXPECT_EQ(formats::unpack_cga(packed_source(pairs), d.bytes), 17014u);
    EXPECT_EQ(d.bytes[16763], 0x11);
    EXPECT_EQ(d.bytes[16764], 0x22);
    EXPECT_EQ(d.bytes[16999], 0x22);
    EXPECT_EQ(d.guard[0], 0xEE);
}

// --- The screen image of a file ------------------------------------------------------------

struct ImageRow {
    std::string label;
    Bytes first; // the file's first bytes; the rest of the buffer counts up from 1
    bool packed;
    uint8_t image_0; // image byte 0 after taking
};

class TakeCgaImage : public testing::TestWithParam<ImageRow> {};

TEST_P(TakeCgaImage, PackedOnlyWhenPqElseTheBytesAfterSeven) {
    Buffer file;
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<uint8_t>(1 + i % 250);
    }
    std::copy(GetParam().first.begin(), GetParam().first.end(), file.begin());
    Buffer image;
    image.fill(0xCC);
    EXPECT_EQ(formats::cga_is_packed(file), GetParam().packed);
    formats::take_cga_image(file, image);
    EXPECT_EQ(image[0], GetParam().image_0);
    if (!GetParam().packed) {
        EXPECT_TRUE(std::equal(file.begin() + 7, file.end(), image.begin()));
        EXPECT_TRUE(std::all_of(image.end() - 7, image.end(), [](uint8_t b) { return b == 0xCC; }))
            << "the last seven bytes keep what they held";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TakeCgaImage,
    testing::Values(ImageRow{"Packed", {'p', 'q', 3, 0x99, 0}, true, 0x99},
                    ImageRow{"CapitalsAreADump", {'P', 'Q', 0, 0, 0, 0, 0, 0x42}, false, 0x42},
                    ImageRow{"QpIsADump", {'q', 'p', 0, 0, 0, 0, 0, 0x43}, false, 0x43},
                    ImageRow{"PAloneIsADump", {'p', 0, 0, 0, 0, 0, 0, 0x44}, false, 0x44},
                    ImageRow{"DumpMarker", {0xFD, 0, 0xB8, 0, 0, 0, 0x40, 0x45}, false, 0x45}),
    [](const auto& row) { return row.param.label; });

// --- Line order, pixels and lines ----------------------------------------------------------

TEST(OrderCgaLines, EvenLinesFromTheFirstBankOddFromTheSecond) {
    Buffer image{};
    for (std::size_t n = 0; n < 100; ++n) {
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(80 * n), 80,
                    static_cast<uint8_t>(2 * n));
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(8192 + 80 * n), 80,
                    static_cast<uint8_t>(2 * n + 1));
    }
    Buffer ordered;
    ordered.fill(0xCC);
    formats::order_cga_lines(image, ordered);
    for (std::size_t y = 0; y < 200; ++y) {
        const auto line = std::span(ordered).subspan(80 * y, 80);
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [y](uint8_t b) { return b == y; }))
            << "line " << y;
    }
    EXPECT_TRUE(std::all_of(ordered.begin() + 16000, ordered.end(), [](uint8_t b) {
        return b == 0xCC;
    })) << "bytes from 16,000 on are left alone";
}

TEST(CgaPixel, TheLeftmostPixelInBits7And6) {
    // E4h is 11 10 01 00.
    EXPECT_EQ((std::array{formats::cga_pixel(0xE4, 0), formats::cga_pixel(0xE4, 1),
                          formats::cga_pixel(0xE4, 2), formats::cga_pixel(0xE4, 3)}),
              (std::array<uint8_t, 4>{3, 2, 1, 0}));
}

TEST(CgaLineCopies, Mode16ShowsTheTwoHundredLinesOn350) {
    int lines_16 = 0;
    int lines_other = 0;
    for (std::size_t i = 1; i <= 200; ++i) {
        lines_16 += formats::cga_line_copies(i, true);
        lines_other += formats::cga_line_copies(i, false);
    }
    EXPECT_EQ(lines_16, 350);
    EXPECT_EQ(lines_other, 200);
    EXPECT_EQ((std::array{formats::cga_line_copies(1, true), formats::cga_line_copies(3, true),
                          formats::cga_line_copies(4, true), formats::cga_line_copies(8, true)}),
              (std::array{2, 2, 1, 1}));
}

} // namespace
