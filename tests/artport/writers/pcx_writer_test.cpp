// The PCX file of a screen for each mode: the header that names the mode's screen and layout,
// every scan line coded on its own, mode 19's 256 colours after the data; the palette file of
// a mode-19 picture, and the name the sprite cutter looks for it by.
#include <gtest/gtest.h>

#include "artport/writers/pcx_writer.h"
#include "pcx/pcx_header.h"

namespace {

using artport::Rgb;

std::vector<uint8_t> blank_screen(const artport::DisplayMode& mode, uint8_t colour) {
    return std::vector<uint8_t>(static_cast<std::size_t>(mode.width) * mode.height, colour);
}

pcx::PcxHeader header_of(const std::vector<uint8_t>& file) {
    return pcx::parse_header(std::span(file).first<pcx::HEADER_SIZE>());
}

// The header names each mode's screen both as the picture's size and as h_res x v_res, the
// layout its display reads, and (but for mode 19) the mode's colours.
TEST(PcxWriter, TheHeaderNamesTheModesScreenAndLayout) {
    const struct {
        int mode;
        uint8_t bits;
        int8_t planes;
        uint16_t bytes_per_line;
    } cases[] = {
        {13, 1, 4, 40}, {14, 1, 4, 80}, {16, 1, 4, 80}, {17, 1, 1, 80}, {19, 8, 1, 320},
    };
    for (const auto& c : cases) {
        const auto& mode = *artport::find_mode(c.mode);
        const auto file = artport::pcx_file(mode, blank_screen(mode, 0), {});
        const pcx::PcxHeader h = header_of(file);
        EXPECT_EQ(h.manufacturer, pcx::PCX_MANUFACTURER) << c.mode;
        EXPECT_EQ(h.encoding, pcx::PCX_RUN_LENGTH) << c.mode;
        EXPECT_EQ(h.bits_per_pixel, c.bits) << c.mode;
        EXPECT_EQ(h.plane_count, c.planes) << c.mode;
        EXPECT_EQ(h.bytes_per_line, c.bytes_per_line) << c.mode;
        EXPECT_EQ(h.x_min, 0) << c.mode;
        EXPECT_EQ(h.y_min, 0) << c.mode;
        EXPECT_EQ(h.x_max + 1, mode.width) << c.mode;
        EXPECT_EQ(h.y_max + 1, mode.height) << c.mode;
        EXPECT_EQ(h.h_res, mode.width) << c.mode;
        EXPECT_EQ(h.v_res, mode.height) << c.mode;
        const auto colours = artport::mode_palette(mode);
        for (std::size_t i = 0; i < 16; ++i) {
            const Rgb given{h.header_palette[3 * i], h.header_palette[3 * i + 1],
                            h.header_palette[3 * i + 2]};
            const Rgb expected = c.mode != 19 && i < colours.size() ? colours[i] : Rgb{};
            EXPECT_EQ(given, expected) << "mode " << c.mode << ", colour " << i;
        }
    }
}

// A screen of one colour codes each scan line (its planes one after the other) as runs of its
// own, none going on into the next line: so many bytes a line, however many lines.
TEST(PcxWriter, EachScanLineIsCodedOnItsOwn) {
    const struct {
        int mode;
        uint8_t colour;
        std::size_t line_code; // the coded bytes of one scan line
    } cases[] = {
        {16, 15, 12}, // 320 FFh bytes, the four planes together: five runs of 63 and one of 5
        {13, 0, 6},   // 160 zero bytes: runs of 63, 63 and 34
        {17, 1, 4},   // 80 FFh bytes: runs of 63 and 17
        {19, 200, 12},
    };
    for (const auto& c : cases) {
        const auto& mode = *artport::find_mode(c.mode);
        const auto file = artport::pcx_file(mode, blank_screen(mode, c.colour), {});
        const std::size_t trailer = c.mode == 19 ? 769 : 0;
        EXPECT_EQ(file.size(), pcx::HEADER_SIZE + mode.height * c.line_code + trailer)
            << "mode " << c.mode << ", colour " << int(c.colour);
    }
}

// Mode 19's data is followed by 0Ch and the palette's 256 colours, 8 bits a channel; a palette
// of fewer colours is made up with black.
TEST(PcxWriter, Mode19EndsWithTheColoursOfItsPalette) {
    const auto& mode = *artport::find_mode(19);
    const artport::Palette palette = {{1, 2, 3}, {255, 128, 7}};
    const auto file = artport::pcx_file(mode, blank_screen(mode, 1), palette);
    ASSERT_GT(file.size(), pcx::HEADER_SIZE + 769);
    const std::size_t block = file.size() - 769;
    EXPECT_EQ(file[block], pcx::PCX_PALETTE_MARK);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + block + 1, file.begin() + block + 7),
              (std::vector<uint8_t>{1, 2, 3, 255, 128, 7}));
    EXPECT_TRUE(
        std::all_of(file.begin() + block + 7, file.end(), [](uint8_t b) { return b == 0; }));
}

TEST(PcxWriter, ThePaletteFileHoldsSixBitsAChannelOf256Colours) {
    const auto file = artport::palette_file({{255, 0, 128}, {4, 5, 250}});
    ASSERT_EQ(file.size(), 768u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 6),
              (std::vector<uint8_t>{63, 0, 32, 1, 1, 62}));
    EXPECT_TRUE(std::all_of(file.begin() + 6, file.end(), [](uint8_t b) { return b == 0; }));
    // The full palette of mode 19 goes back to the colours it came from.
    const auto vga = artport::mode_palette(*artport::find_mode(19));
    EXPECT_EQ(artport::palette_from_dac(artport::palette_file(vga).data()), vga);
}

TEST(PcxWriter, ThePaletteFileIsNamedAfterTheFilePartUpToItsFirstDot) {
    const struct {
        const char* picture;
        const char* palette;
    } cases[] = {
        {"SHIP19.PCX", "SHIP19.p13"},
        {"ship.old.pcx", "ship.p13"},
        {"pics.v2/SHIP.PCX", "pics.v2/SHIP.p13"},
        {"pics.v2\\SHIP.PCX", "pics.v2\\SHIP.p13"},
        {"SHIP", "SHIPp13"},
        {"pics.v2/SHIP", "pics.v2/SHIPp13"},
        {".PCX", ".p13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(artport::palette_name_for(c.picture), c.palette) << c.picture;
    }
}

} // namespace
