// Reading PNGs of every kind a paint program writes, and refusing damaged ones with a reason,
// a header naming a huge picture before anything is allocated for it.
#include <gtest/gtest.h>

#include <csetjmp>
#include <png.h>
#include <zlib.h>

#include "artport/readers/png_reader.h"

namespace {

// One row of the table. make_png writes a file of this kind and expected_rgba works out its
// colours without decoding it; both draw on sample(), so they stay in step.
struct PngKind {
    const char* label;
    int colour_type;
    int bit_depth;
    bool interlaced;
    bool transparent_colour; // a tRNS chunk
};

// A 5 x 3 picture whose sample values are worked out from x and y for any depth.
unsigned sample(int x, int y, int channel, int depth) {
    // The remainder keeps a value within one sample of the given depth: at depth 4, x = 4, y = 2
    // and channel 0 give 26 % 16 = 10.
    return static_cast<unsigned>((x * 5 + y * 3 + channel * 7) % ((1 << depth) - 1 + 1));
}

// libpng hands over the file in pieces. Its io pointer is the vector that make_png passed to
// png_set_write_fn, which must outlive the writing.
void append(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Nothing is buffered, but the function is still needed: given a null one, libpng falls back on
// its own, which takes the io pointer for a FILE.
void no_flush(png_structp) {}

int channels_of(int colour_type) {
    switch (colour_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs one row as PNG stores it: samples follow each other without gaps, the first in the highest
// bits of a byte, and only the end of the row is padded.
std::vector<png_byte> packed_row(const PngKind& kind, int y, int width) {
    const int channels = channels_of(kind.colour_type);
    // Rounded up to whole bytes: 5 grey pixels of 4 bits are 20 bits, so (20 + 7) / 8 = 3 bytes.
    // The bytes start at zero, which the OR below relies on.
    std::vector<png_byte> row((static_cast<std::size_t>(width * channels * kind.bit_depth) + 7) /
                              8);
    int bit = 0;
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c, bit += kind.bit_depth) {
            // A palette index is made at depth 2 whatever the bit depth, so that it stays within
            // the four colours make_png writes, even with 8-bit indexes.
            const unsigned v =
                sample(x, y, c, kind.colour_type == PNG_COLOR_TYPE_PALETTE ? 2 : kind.bit_depth);
            if (kind.bit_depth == 16) {
                // PNG stores 16-bit samples high byte first.
                row[bit / 8] = static_cast<png_byte>(v >> 8);
                row[bit / 8 + 1] = static_cast<png_byte>(v);
            } else {
                // At 4 bits the sample at bit 0 is shifted by 4 into the high half, and the one at
                // bit 4 by 0 into the low half. At 8 bits the shift is 0.
                row[bit / 8] =
                    static_cast<png_byte>(row[bit / 8] | v << (8 - kind.bit_depth - bit % 8));
            }
        }
    }
    return row;
}

// Writes a whole PNG into memory. The header, palette and transparency must be set before
// png_write_info, which writes the chunks that go ahead of the picture data.
std::vector<uint8_t> make_png(const PngKind& kind, int width, int height) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 kind.bit_depth, kind.colour_type,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_byte alpha[1] = {0};
    png_color_16 transparent{};
    if (kind.colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 4);
    }
    if (kind.transparent_colour) {
        png_set_tRNS(png, info, alpha, 1, &transparent); // entry 0, or grey/RGB value 0
    }
    png_write_info(png, info);
    // Adam7 takes 7 passes, other pictures 1. Each pass is given every row at full width, and
    // libpng picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            auto row = packed_row(kind, y, width);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What the reader should give for pixel (x, y): each sample scaled to 8 bits.
std::array<uint8_t, 4> expected_rgba(const PngKind& kind, int x, int y) {
    const int depth = kind.bit_depth;
    // Depths 1, 2, 4 and 8 scale exactly, as their largest values divide 255: at depth 4, 5
    // becomes 5 * 255 / 15 = 85. At depth 16 the added 32895 rounds: 127 gives 0 and 128 gives 1.
    auto eight = [&](int c) {
        const unsigned v = sample(x, y, c, depth);
        return depth == 16 ? static_cast<uint8_t>((v * 255 + 32895) / 65535)
                           : static_cast<uint8_t>(v * 255 / ((1u << depth) - 1));
    };
    switch (kind.colour_type) {
    case PNG_COLOR_TYPE_PALETTE: {
        const uint8_t table[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        // The same depth of 2 as in packed_row; the table above must likewise match the palette in
        // make_png.
        const unsigned i = sample(x, y, 0, 2);
        return {table[i][0], table[i][1], table[i][2],
                static_cast<uint8_t>(kind.transparent_colour && i == 0 ? 0 : 255)};
    }
    case PNG_COLOR_TYPE_GRAY: {
        const uint8_t g = eight(0);
        // The transparent colour is matched on the sample as stored, before scaling. At depth 8
        // only pixel (0, 0) has the value 0, so it alone is clear.
        const bool clear = kind.transparent_colour && sample(x, y, 0, depth) == 0;
        return {g, g, g, static_cast<uint8_t>(clear ? 0 : 255)};
    }
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return {eight(0), eight(0), eight(0), eight(1)};
    // Alpha is fixed at 255 here, so this case holds for RGB kinds without a transparent colour,
    // as those in the table are.
    case PNG_COLOR_TYPE_RGB:
        return {eight(0), eight(1), eight(2), 255};
    default:
        return {eight(0), eight(1), eight(2), eight(3)};
    }
}

// Google Test finds this by the namespace of PngKind, so it must stay in the same one; otherwise a
// failure would show the raw bytes of the struct.
void PrintTo(const PngKind& kind, std::ostream* os) {
    *os << kind.label;
}

class PngKinds : public testing::TestWithParam<PngKind> {};

TEST_P(PngKinds, DecodeToTheirColours) {
    const PngKind kind = GetParam();
    const auto bytes = make_png(kind, 5, 3);
    const auto picture = artport::read_png(bytes, 640, 480);
    ASSERT_TRUE(picture.ok()) << picture.error().reason;
    ASSERT_EQ(picture.value().width, 5);
    ASSERT_EQ(picture.value().height, 3);
    // Only palette pictures keep their numbers; the colours are checked through colour() and
    // alpha(), which serve both forms.
    EXPECT_EQ(picture.value().indexed, kind.colour_type == PNG_COLOR_TYPE_PALETTE);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const auto want = expected_rgba(kind, x, y);
            const std::size_t i = static_cast<std::size_t>(y * 5 + x);
            const artport::Rgb c = picture.value().colour(i);
            // The extra parentheses keep the macro from splitting the braced list at its commas.
            EXPECT_EQ((std::array<uint8_t, 4>{c.r, c.g, c.b, picture.value().alpha(i)}), want)
                << kind.label << " at " << x << ", " << y;
        }
    }
}

// The labels become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PngKinds,
    testing::Values(PngKind{"palette_2bit", PNG_COLOR_TYPE_PALETTE, 2, false, false},
                    PngKind{"palette_8bit_transparent", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                    PngKind{"grey_1bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
                    PngKind{"grey_4bit_interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
                    PngKind{"grey_8bit_transparent", PNG_COLOR_TYPE_GRAY, 8, false, true},
                    PngKind{"grey_16bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
                    PngKind{"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
                    PngKind{"rgb_8bit_interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
                    PngKind{"rgb_16bit", PNG_COLOR_TYPE_RGB, 16, false, false},
                    PngKind{"rgba_8bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                    PngKind{"rgba_16bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// The range is half open: the byte at `to` is not counted.
uint32_t crc_of(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t to) {
    return static_cast<uint32_t>(crc32(0, bytes.data() + from, static_cast<unsigned>(to - from)));
}

// Highest byte first, as PNG stores its numbers: 100000 is written as 00 01 86 A0. The four bytes
// must already be there, as the vector is not grown.
void put_u32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// A PNG whose header names width x height, its checksum made right, so only the size is wrong.
std::vector<uint8_t> with_size(std::vector<uint8_t> bytes, uint32_t width, uint32_t height) {
    put_u32(bytes, 16, width); // IHDR's data starts after the signature, length and type
    put_u32(bytes, 20, height);
    // This must come after both sizes are in place. The checksum covers the chunk's type and its
    // 13 bytes of data, bytes 12 to 28, but not the length before them, and is itself stored at
    // 29.
    put_u32(bytes, 29, crc_of(bytes, 12, 29));
    return bytes;
}

// At 8-bit RGB the named picture would take 30,000,000,000 bytes. The fault must be too_large and
// carry the header's own width and height, though the file holds data for only 5 x 3 pixels.
TEST(PngReader, RefusesAHugePictureFromItsHeaderAlone) {
    const auto small = make_png({"rgb", PNG_COLOR_TYPE_RGB, 8, false, false}, 5, 3);
    const auto result = artport::read_png(with_size(small, 100000, 100000), 640, 480);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, artport::PngFault::Kind::too_large);
    EXPECT_EQ(result.error().width, 100000u);
    EXPECT_EQ(result.error().height, 100000u);
    // Within the limit but larger than the data: damaged, not a crash.
    const auto short_data = artport::read_png(with_size(small, 600, 400), 640, 480);
    ASSERT_FALSE(short_data.ok());
    EXPECT_EQ(short_data.error().kind, artport::PngFault::Kind::damaged);
}

TEST(PngReader, DamagedFilesGiveAReason) {
    const auto good = make_png({"rgb", PNG_COLOR_TYPE_RGB, 8, false, false}, 5, 3);
    auto bad_crc = good;
    // Byte 30 lies in the header's stored checksum (bytes 29 to 32), so the sizes and the colour
    // type still read correctly and only the checksum disagrees.
    bad_crc[30] ^= 0xFF;
    auto bad_data = good;
    bad_data[bad_data.size() - 16] ^= 0x55; // inside the picture data
    // The cut at 20 bytes leaves the header's width but not its height. Cutting 20 from the end
    // takes the 12 bytes of the closing IEND chunk, the 4 of the data's checksum and the last 4 of
    // the data.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> broken = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"header checksum wrong", bad_crc},
        {"data damaged", bad_data},
    };
    for (const auto& [label, bytes] : broken) {
        const auto result = artport::read_png(bytes, 640, 480);
        // This has to stop the test, since the lines below ask for an error that a successful
        // result does not have.
        ASSERT_FALSE(result.ok()) << label;
        EXPECT_EQ(result.error().kind, artport::PngFault::Kind::damaged) << label;
        EXPECT_FALSE(result.error().reason.empty()) << label;
    }
}

} // namespace
