// The displays of modes 17 and 19 as artport draws them: the names for which they read no
// file, a file too short to hold a header, the lines a cut file completes; and the mode a
// header is meant for, from its screen, else its size, else its kind of picture.
#include <gtest/gtest.h>

#include "artport/views/pcx_views.h"
#include "artport/writers/pcx_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A screen of the mode whose lines are all colour 1, as a PCX file.
Bytes lit_screen(int number) {
    const auto& mode = *artport::find_mode(number);
    return artport::pcx_file(mode, Bytes(static_cast<std::size_t>(mode.width) * mode.height, 1),
                             artport::mode_palette(mode));
}

TEST(TwinView, NamesForWhichTheDisplayReadsNoFileLeaveTheScreenBlack) {
    const Bytes file = lit_screen(17);
    const struct {
        std::string name;
        const char* reason; // nullptr: the file is read
    } cases[] = {
        {"PIC.PCX", nullptr},
        {"", nullptr},
        {std::string(79, 'A'), nullptr},
        {std::string(80, 'A'), "a name of 80 characters or more"},
        {"1PIC.PCX", "a name beginning with a digit"},
        {"9", "a name beginning with a digit"},
        {"PIC1.PCX", nullptr},
    };
    for (const int number : {17, 19}) {
        const auto& mode = *artport::find_mode(number);
        for (const auto& c : cases) {
            const auto drawing = artport::draw_twin(mode, c.name, file);
            ASSERT_EQ(drawing.screen.pixels.size(),
                      static_cast<std::size_t>(mode.width) * mode.height);
            const bool black =
                std::all_of(drawing.screen.pixels.begin(), drawing.screen.pixels.end(),
                            [](uint8_t p) { return p == 0; });
            if (c.reason == nullptr) {
                EXPECT_TRUE(drawing.lines.ok()) << number << " " << c.name;
                EXPECT_FALSE(black) << number << " " << c.name;
            } else {
                ASSERT_FALSE(drawing.lines.ok()) << number << " " << c.name;
                EXPECT_NE(drawing.lines.error().find(c.reason), std::string::npos)
                    << drawing.lines.error();
                EXPECT_TRUE(black) << number << " " << c.name;
            }
        }
    }
}

// The lines complete are counted from the data after the header; a file shorter than a header
// completes none, and what the data does not reach is black.
TEST(TwinView, TheLinesCompleteAreTheLinesTheDataReaches) {
    const struct {
        int mode;
        int lines;
    } modes[] = {{17, 480}, {19, 200}};
    for (const auto& m : modes) {
        const auto& mode = *artport::find_mode(m.mode);
        const Bytes whole = lit_screen(m.mode);
        const Bytes data(whole.begin(), whole.end() - (m.mode == 19 ? 769 : 0));
        const struct {
            const char* label;
            Bytes file;
            bool all;
        } cases[] = {
            {"whole", data, true},
            {"half",
             Bytes(data.begin(),
                   data.begin() + static_cast<std::ptrdiff_t>((data.size() + 128) / 2)),
             false},
            {"the header alone", Bytes(data.begin(), data.begin() + 128), false},
            {"shorter than a header", Bytes(data.begin(), data.begin() + 100), false},
        };
        for (const auto& c : cases) {
            const auto drawing = artport::draw_twin(mode, "PIC.PCX", c.file);
            ASSERT_TRUE(drawing.lines.ok()) << m.mode << " " << c.label;
            const artport::LinesDrawn lines = drawing.lines.value();
            EXPECT_EQ(lines.wanted, m.lines) << m.mode << " " << c.label;
            EXPECT_EQ(lines.complete == m.lines, c.all) << m.mode << " " << c.label;
            if (c.file.size() <= 128) {
                EXPECT_EQ(lines.complete, 0) << m.mode << " " << c.label;
            }
            // The last line the data does not complete is black at its end.
            const int last_row = std::min(lines.complete + 1, m.lines - 1);
            EXPECT_EQ(drawing.screen.at(mode.width - 1, last_row), c.all ? 1 : 0)
                << m.mode << " " << c.label;
        }
    }
}

pcx::PcxHeader header(int h_res, int v_res, int width, int height, int bits, int planes) {
    pcx::PcxHeader h;
    h.manufacturer = pcx::PCX_MANUFACTURER;
    h.h_res = static_cast<uint16_t>(h_res);
    h.v_res = static_cast<uint16_t>(v_res);
    h.x_min = 10;
    h.x_max = static_cast<uint16_t>(10 + width - 1);
    h.y_max = static_cast<uint16_t>(height - 1);
    h.bits_per_pixel = static_cast<uint8_t>(bits);
    h.plane_count = static_cast<int8_t>(planes);
    return h;
}

TEST(TwinView, TheIntendedModeIsTheScreensElseTheSizesElseTheKinds) {
    const struct {
        const char* label;
        pcx::PcxHeader header;
        int mode;
    } cases[] = {
        {"the screen of mode 16", header(640, 350, 100, 100, 1, 4), 16},
        {"the screen of mode 14", header(640, 200, 100, 100, 1, 4), 14},
        {"the screen of mode 17", header(640, 480, 10, 10, 8, 1), 17},
        {"320 x 200 of 8 bits", header(320, 200, 100, 100, 8, 1), 19},
        {"320 x 200 of 4 planes", header(320, 200, 100, 100, 1, 4), 13},
        {"320 x 200 of 8 bits in 3 planes", header(320, 200, 100, 100, 8, 3), 13},
        {"no screen, the size of mode 14", header(0, 0, 640, 200, 1, 4), 14},
        {"no screen, 320 x 200 of 8 bits", header(75, 75, 320, 200, 8, 1), 19},
        {"no screen, 320 x 200 of 1 plane", header(75, 75, 320, 200, 1, 1), 13},
        // The screen decides before the size.
        {"the screen of mode 13, the size of 17", header(320, 200, 640, 480, 1, 4), 13},
        {"neither, 8 bits", header(1, 1, 50, 50, 8, 1), 19},
        {"neither, one plane", header(1, 1, 50, 50, 1, 1), 17},
        {"neither, four planes", header(1, 1, 50, 50, 1, 4), 16},
        {"neither, 8 bits in 3 planes", header(1, 1, 50, 50, 8, 3), 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(artport::intended_mode(c.header).number, c.mode) << c.label;
    }
}

} // namespace
