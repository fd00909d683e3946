// The display adapter: what a mode set leaves behind in every mode, the memory layout of the
// graphics modes, and the CPU's way to the bit planes through Map Mask and Read Map Select.
#include "pc/video.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "pc/bios.h"
#include "support/test_machine.h"

namespace {

using pc::ModeKind;

// What a mode set should leave in one mode. Sizes are in pixels and the grid in characters, so
// columns times 8 gives the width and rows times cell_height gives the height: in mode 0x10, 80 *
// 8 = 640 and 25 * 14 = 350.
struct ModeCase {
    uint8_t mode;
    ModeKind kind;
    int width, height, columns, rows, cell_height;
    uint8_t map_mask; // after the mode set
};

// Modes stand here in hexadecimal, while the comments and test names count them in decimal: mode
// 19 is 0x13. Two tests walk this table, so a new row is checked for its mode info and for its
// mode set alike.
constexpr ModeCase MODES[] = {
    {0x02, ModeKind::text, 640, 400, 80, 25, 16, 0x03},
    {0x03, ModeKind::text, 640, 400, 80, 25, 16, 0x03},
    {0x0D, ModeKind::planar, 320, 200, 40, 25, 8, 0x0F},
    {0x0E, ModeKind::planar, 640, 200, 80, 25, 8, 0x0F},
    {0x10, ModeKind::planar, 640, 350, 80, 25, 14, 0x0F},
    {0x11, ModeKind::one_bit, 640, 480, 80, 30, 16, 0x0F},
    {0x13, ModeKind::byte_per_pixel, 320, 200, 40, 25, 8, 0x0F},
};

// The 16 colours every mode but 19 loads (6-bit RRGGBB).
constexpr uint32_t EGA_COLOURS[16] = {
    0x000000, 0x00002A, 0x002A00, 0x002A2A, 0x2A0000, 0x2A002A, 0x2A1500, 0x2A2A2A,
    0x151515, 0x15153F, 0x153F15, 0x153F3F, 0x3F1515, 0x3F153F, 0x3F3F15, 0x3F3F3F,
};

// Mode 19's default 256 colours as a VGA adapter loads them, one row per 16 entries.
constexpr const char* VGA_TABLE = R"(
000000 00002A 002A00 002A2A 2A0000 2A002A 2A1500 2A2A2A 151515 15153F 153F15 153F3F 3F1515 3F153F 3F3F15 3F3F3F
000000 050505 080808 0B0B0B 0E0E0E 111111 141414 181818 1C1C1C 202020 242424 282828 2D2D2D 323232 383838 3F3F3F
00003F 10003F 1F003F 2F003F 3F003F 3F002F 3F001F 3F0010 3F0000 3F1000 3F1F00 3F2F00 3F3F00 2F3F00 1F3F00 103F00
003F00 003F10 003F1F 003F2F 003F3F 002F3F 001F3F 00103F 1F1F3F 271F3F 2F1F3F 371F3F 3F1F3F 3F1F37 3F1F2F 3F1F27
3F1F1F 3F271F 3F2F1F 3F371F 3F3F1F 373F1F 2F3F1F 273F1F 1F3F1F 1F3F27 1F3F2F 1F3F37 1F3F3F 1F373F 1F2F3F 1F273F
2D2D3F 312D3F 362D3F 3A2D3F 3F2D3F 3F2D3A 3F2D36 3F2D31 3F2D2D 3F312D 3F362D 3F3A2D 3F3F2D 3A3F2D 363F2D 313F2D
2D3F2D 2D3F31 2D3F36 2D3F3A 2D3F3F 2D3A3F 2D363F 2D313F 00001C 07001C 0E001C 15001C 1C001C 1C0015 1C000E 1C0007
1C0000 1C0700 1C0E00 1C1500 1C1C00 151C00 0E1C00 071C00 001C00 001C07 001C0E 001C15 001C1C 00151C 000E1C 00071C
0E0E1C 110E1C 150E1C 180E1C 1C0E1C 1C0E18 1C0E15 1C0E11 1C0E0E 1C110E 1C150E 1C180E 1C1C0E 181C0E 151C0E 111C0E
0E1C0E 0E1C11 0E1C15 0E1C18 0E1C1C 0E181C 0E151C 0E111C 14141C 16141C 18141C 1A141C 1C141C 1C141A 1C1418 1C1416
1C1414 1C1614 1C1814 1C1A14 1C1C14 1A1C14 181C14 161C14 141C14 141C16 141C18 141C1A 141C1C 141A1C 14181C 14161C
000010 040010 080010 0C0010 100010 10000C 100008 100004 100000 100400 100800 100C00 101000 0C1000 081000 041000
001000 001004 001008 00100C 001010 000C10 000810 000410 080810 0A0810 0C0810 0E0810 100810 10080E 10080C 10080A
100808 100A08 100C08 100E08 101008 0E1008 0C1008 0A1008 081008 08100A 08100C 08100E 081010 080E10 080C10 080A10
0B0B10 0C0B10 0D0B10 0F0B10 100B10 100B0F 100B0D 100B0C 100B0B 100C0B 100D0B 100F0B 10100B 0F100B 0D100B 0C100B
0B100B 0B100C 0B100D 0B100F 0B1010 0B0F10 0B0D10 0B0C10 000000 000000 000000 000000 000000 000000 000000 000000
)";

// Extraction skips blanks and line ends and reads each group as one hexadecimal number, so 00002A
// becomes 42. It stops at the end of the text or at the first group that is not hexadecimal, so a
// typing error gives a shorter list; the caller checks the length for that reason.
std::vector<uint32_t> vga_table() {
    std::istringstream in(VGA_TABLE);
    std::vector<uint32_t> values;
    uint32_t v = 0;
    while (in >> std::hex >> v) {
        values.push_back(v);
    }
    return values;
}

// Puts a colour in the layout of the two tables above, red in bits 16 to 23, green in 8 to 15 and
// blue in 0 to 7, so that one comparison covers all three parts: {0x11, 0x22, 0x33} gives
// 0x112233.
uint32_t packed(const pc::Dac6& d) {
    return static_cast<uint32_t>(d.red) << 16 | static_cast<uint32_t>(d.green) << 8 | d.blue;
}

// The index goes out first, because it decides which register the data port then reaches. Bit k of
// the mask stands for plane k, so 0x05 lets writes through to planes 0 and 2.
void select_planes(pc::Video& video, uint8_t mask) {
    video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    video.port_out(pc::SEQ_DATA_PORT, mask);
}

// Unlike the write side this takes a plane number and not a mask, since a read returns the byte of
// one plane.
void select_read_plane(pc::Video& video, uint8_t plane) {
    video.port_out(pc::GC_INDEX_PORT, pc::GC_READ_MAP_SELECT);
    video.port_out(pc::GC_DATA_PORT, plane);
}

// Leaves every part of the adapter that a mode set must reset in some other state.
void dirty(pc::Machine& pc) {
    auto& video = pc.video;
    // The mode set comes first because it resets what the lines below disturb. It also means that
    // the case for mode 0x10 sets the mode the adapter is already in, and must still clear
    // everything.
    video.set_mode(pc::MODE_EGA_350);
    select_planes(video, 0x0F);
    // The counter is an int: a 16-bit one would go from 0xFFFF back to 0 and never reach the size
    // of a 64 KB plane.
    for (int offset = 0; offset < pc::PLANE_SIZE_BYTES; ++offset) {
        video.cpu_write(static_cast<uint16_t>(offset), 0xFF);
    }
    // This has to follow the fill, which needs all four planes open. Mask 0x05 and read plane 2
    // differ from the defaults expected of each mode, so a register that is not reset shows up.
    select_planes(video, 0x05);
    select_read_plane(video, 2);
    // 0x112233 appears in neither colour table, so an entry the mode set fails to load cannot pass
    // by chance.
    video.dac().fill(pc::Dac6{0x11, 0x22, 0x33});
    video.cursor_row = 7;
    video.cursor_column = 9;
}

// No mode is set here: the state checked is the one the machine is constructed with.
TEST(VideoTest, MachineStartsInTextMode3ClearedWithTheCursorAtTheTop) {
    test::TestMachine tm;
    const auto& video = tm.pc.video;
    EXPECT_EQ(video.mode(), pc::MODE_TEXT_3);
    EXPECT_EQ(video.cursor_row, 0);
    EXPECT_EQ(video.cursor_column, 0);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            ASSERT_EQ(video.cell(row, column).character, ' ');
            ASSERT_EQ(video.cell(row, column).attribute, 0x07);
        }
    }
}

TEST(VideoTest, ModeInfoGivesPixelsGridAndCellOfEachMode) {
    for (const auto& m : MODES) {
        SCOPED_TRACE(testing::Message() << "mode " << int{m.mode});
        const pc::ModeInfo info = pc::mode_info(m.mode);
        EXPECT_TRUE(pc::is_known_mode(m.mode));
        EXPECT_EQ(info.mode, m.mode);
        EXPECT_EQ(info.kind, m.kind);
        EXPECT_EQ(info.width, m.width);
        EXPECT_EQ(info.height, m.height);
        EXPECT_EQ(info.text_columns, m.columns);
        EXPECT_EQ(info.text_rows, m.rows);
        EXPECT_EQ(info.cell_height, m.cell_height);
    }
    EXPECT_FALSE(pc::is_known_mode(0x04));
}

// BIOS 00h in each mode: memory cleared, cursor home, registers and colours at their defaults.
TEST(VideoTest, ModeSetClearsMemoryAndResetsRegistersAndColours) {
    const std::vector<uint32_t> vga = vga_table();
    // The loop below indexes this list up to 255, so a short one must end the test before it is
    // read out of bounds.
    ASSERT_EQ(vga.size(), 256u);
    for (const auto& m : MODES) {
        SCOPED_TRACE(testing::Message() << "mode " << int{m.mode});
        // A new machine for each mode, so that no case profits from the clearing done by the one
        // before it.
        test::TestMachine tm;
        dirty(tm.pc);
        pc::bios::set_video_mode(tm.pc, m.mode);
        const auto& video = tm.pc.video;
        EXPECT_EQ(video.mode(), m.mode);
        EXPECT_EQ(video.cursor_row, 0);
        EXPECT_EQ(video.cursor_column, 0);
        EXPECT_EQ(video.map_mask(), m.map_mask);
        EXPECT_EQ(video.read_map_select(), 0);
        for (int k = 0; k < 4; ++k) {
            const auto plane = video.plane(k);
            ASSERT_EQ(plane.size(), static_cast<size_t>(pc::PLANE_SIZE_BYTES));
            // As many zeros as the plane has bytes means that all are zero. This holds in the text
            // modes too, although their cells then contain a space and 0x07, so the cells do not
            // show up in these planes.
            EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), pc::PLANE_SIZE_BYTES)
                << "plane " << k;
        }
        // This runs for mode 19 as well, because the first row of its table is the same 16
        // colours. In the other modes the entries from 16 on are not checked.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(packed(video.dac()[i]), EGA_COLOURS[i]) << "DAC " << i;
        }
        if (m.mode == pc::MODE_VGA_256) {
            for (int i = 0; i < 256; ++i) {
                EXPECT_EQ(packed(video.dac()[i]), vga[i]) << "DAC " << i;
            }
        }
    }
}

TEST(VideoTest, TextModeSetBlanksEveryCellInLightGrey) {
    test::TestMachine tm;
    auto& video = tm.pc.video;
    video.cell(3, 4) = pc::Cell{'x', 0x4E};
    video.cell(24, 79) = pc::Cell{'y', 0x1F};
    pc::bios::set_video_mode(tm.pc, pc::MODE_TEXT_2);
    EXPECT_EQ(video.cell(3, 4).character, ' ');
    EXPECT_EQ(video.cell(3, 4).attribute, 0x07);
    EXPECT_EQ(video.cell(24, 79).character, ' ');
    EXPECT_EQ(video.cell(24, 79).attribute, 0x07);
}

TEST(VideoTest, MapMaskLimitsWritesToTheSelectedPlanes) {
    // The list has each plane alone, no plane at all, two mixed pairs and all four. With mask 0x00
    // the write must leave memory as it was.
    for (const int mask_bits : {0x01, 0x02, 0x04, 0x08, 0x00, 0x05, 0x0A, 0x0F}) {
        const auto mask = static_cast<uint8_t>(mask_bits);
        SCOPED_TRACE(testing::Message() << "Map Mask " << int{mask});
        test::TestMachine tm;
        auto& video = tm.pc.video;
        video.set_mode(pc::MODE_EGA_350);
        select_planes(video, mask);
        EXPECT_EQ(video.map_mask(), mask);
        video.cpu_write(1000, 0xA5);
        for (int k = 0; k < 4; ++k) {
            // With mask 0x05, planes 0 and 2 hold 0xA5 while 1 and 3 keep the zero left by the
            // mode set. The neighbouring bytes show that the write touched one address.
            EXPECT_EQ(video.plane(k)[1000], (mask >> k) & 1 ? 0xA5 : 0x00) << "plane " << k;
            EXPECT_EQ(video.plane(k)[999], 0x00);
            EXPECT_EQ(video.plane(k)[1001], 0x00);
        }
    }
}

TEST(VideoTest, OnlyTheMapMaskIndexAndItsFourBitsReachTheMapMask) {
    test::TestMachine tm;
    auto& video = tm.pc.video;
    video.set_mode(pc::MODE_EGA_640);
    // 0xF3 has bits above the four planes; cut to its low four bits it is 0x03.
    select_planes(video, 0xF3);
    EXPECT_EQ(video.map_mask(), 0x03);
    // With index 1 selected the data byte belongs to a different register. 0x08 differs from the
    // 0x03 in force, so a data port that ignored the index would be noticed.
    video.port_out(pc::SEQ_INDEX_PORT, 0x01); // another Sequencer register
    video.port_out(pc::SEQ_DATA_PORT, 0x08);
    EXPECT_EQ(video.map_mask(), 0x03);
    video.port_out(pc::GC_INDEX_PORT, 0x05); // another Graphics Controller register
    video.port_out(pc::GC_DATA_PORT, 0x03);
    EXPECT_EQ(video.read_map_select(), 0);
}

TEST(VideoTest, ReadMapSelectPicksThePlaneARead) {
    test::TestMachine tm;
    auto& video = tm.pc.video;
    video.set_mode(pc::MODE_EGA_320);
    const uint8_t values[4] = {0x11, 0x22, 0x44, 0x88};
    for (int k = 0; k < 4; ++k) {
        // Opening one plane at a time puts four different bytes at the same address, so the value
        // read back tells which plane it came from. The mask stays at 0x08 afterwards, and the
        // reads below must not depend on it.
        select_planes(video, static_cast<uint8_t>(1 << k));
        video.cpu_write(77, values[k]);
    }
    for (uint8_t k = 0; k < 4; ++k) {
        select_read_plane(video, k);
        EXPECT_EQ(video.read_map_select(), k);
        EXPECT_EQ(video.cpu_read(77), values[k]) << "plane " << int{k};
        uint8_t block[2] = {};
        video.cpu_read_block(77, block);
        EXPECT_EQ(block[0], values[k]);
        EXPECT_EQ(block[1], 0);
    }
    // 6 is binary 110; its low two bits give 2, hence the byte of plane 2.
    select_read_plane(video, 6); // only the plane number's two bits count
    EXPECT_EQ(video.cpu_read(77), values[2]);
}

TEST(VideoTest, BlockAccessWrapsAtTheEndOfThe64KbSegment) {
    for (const uint8_t mode : {pc::MODE_EGA_350, pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{mode});
        test::TestMachine tm;
        auto& video = tm.pc.video;
        video.set_mode(mode);
        const uint8_t bytes[4] = {1, 2, 3, 4};
        // The four bytes go to 0xFFFE, 0xFFFF, 0x0000 and 0x0001. In the planar mode the checks on
        // plane 0 rely on the mode set having opened all planes for writing and selected plane 0
        // for reading.
        video.cpu_write_block(0xFFFE, bytes);
        EXPECT_EQ(video.plane(0)[0xFFFE], 1);
        EXPECT_EQ(video.plane(0)[0xFFFF], 2);
        EXPECT_EQ(video.plane(0)[0x0000], 3);
        EXPECT_EQ(video.plane(0)[0x0001], 4);
        uint8_t back[4] = {};
        video.cpu_read_block(0xFFFE, back);
        EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(bytes, bytes + 4));
    }
}

// Where a pixel lives: line after line from the top, the leftmost of eight pixels in bit 7,
// bit k of the colour in plane k; one byte per pixel in mode 19.
TEST(VideoTest, PixelsLiveWhereEachModeKeepsThem) {
    struct Case {
        uint8_t mode;
        int x, y;
        uint8_t colour;
        int offset;  // of the byte holding the pixel
        uint8_t bit; // the pixel's bit in that byte (mode 19: the whole byte)
    };
    // For x 9, y 1 in a mode 640 pixels wide, a line takes 80 bytes, so the byte is 80 + 9 / 8 =
    // 81 and the bit is 0x80 >> (9 % 8) = 0x40. The far corners test the largest offset of each
    // mode.
    const Case cases[] = {
        {pc::MODE_EGA_320, 319, 199, 0x0B, 199 * 40 + 39, 0x01},
        {pc::MODE_EGA_640, 9, 1, 0x06, 80 + 1, 0x40},
        {pc::MODE_EGA_350, 639, 349, 0x09, 349 * 80 + 79, 0x01},
        {pc::MODE_MONO_480, 639, 479, 0x01, 479 * 80 + 79, 0x01},
        {pc::MODE_MONO_480, 0, 1, 0x01, 80, 0x80},
        {pc::MODE_VGA_256, 319, 199, 0xC7, 199 * 320 + 319, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode} << " at " << c.x << "," << c.y);
        test::TestMachine tm;
        auto& video = tm.pc.video;
        video.set_mode(c.mode);
        video.set_pixel(c.x, c.y, c.colour);
        EXPECT_EQ(video.pixel(c.x, c.y), c.colour);
        // The number of planes the colour is spread over. For the other two modes just plane 0 is
        // compared.
        const int planes =
            c.mode == pc::MODE_EGA_320 || c.mode == pc::MODE_EGA_640 || c.mode == pc::MODE_EGA_350
                ? 4
                : 1;
        for (int k = 0; k < planes; ++k) {
            // 0xFF marks the byte-per-pixel case, since no single bit has that value. Otherwise
            // plane k holds the pixel's bit if bit k of the colour is set: colour 0x06 puts 0x40
            // in planes 1 and 2 and 0 in planes 0 and 3.
            const uint8_t expected =
                c.bit == 0xFF ? c.colour : ((c.colour >> k) & 1 ? c.bit : uint8_t{0});
            EXPECT_EQ(video.plane(k)[c.offset], expected) << "plane " << k;
        }
        // The CPU sees the same byte: a cleared byte clears the pixel.
        video.cpu_write(static_cast<uint16_t>(c.offset), 0);
        // One write is enough in the planar modes because the Map Mask is still 0x0F from the mode
        // set, so all four planes are cleared at once.
        EXPECT_EQ(video.pixel(c.x, c.y), 0);
    }
}

TEST(VideoTest, OneBitAndBytePerPixelModesIgnoreTheMapMask) {
    for (const uint8_t mode : {pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        test::TestMachine tm;
        auto& video = tm.pc.video;
        video.set_mode(mode);
        // This mask leaves out plane 0. If these modes obeyed it, the byte written next would not
        // arrive there.
        select_planes(video, 0x02);
        video.cpu_write(0, 0x80);
        EXPECT_EQ(video.cpu_read(0), 0x80) << "mode " << int{mode};
        // The same byte means two things: in mode 17 its top bit is the leftmost pixel, with
        // colour 1, and in mode 19 the whole byte is that pixel's colour.
        EXPECT_EQ(video.pixel(0, 0), mode == pc::MODE_MONO_480 ? 1 : 0x80);
    }
}

// A mode set clears only as far into the planes as anything was written: every way that
// writes must count, up to the last byte of the 64 KB and the last pixel of each mode.
TEST(VideoTest, ModeSetClearsWhatEveryWayOfWritingLeft) {
    using Write = void (*)(pc::Video&);
    // Each case pairs a mode with one write made in it. The lambdas capture nothing, which is what
    // lets them convert to the plain function pointer.
    const struct {
        const char* name;
        uint8_t mode;
        Write write;
    } cases[] = {
        {"cpu_write", pc::MODE_EGA_350, [](pc::Video& v) { v.cpu_write(0xFFFF, 0xFF); }},
        {"cpu_write, mode 19", pc::MODE_VGA_256, [](pc::Video& v) { v.cpu_write(0xFFFF, 0x2A); }},
        {"cpu_write_block to plane 3 alone", pc::MODE_EGA_350,
         [](pc::Video& v) {
             const uint8_t bytes[2] = {0x81, 0x7E};
             // Planes 0 to 2 stay zero here, so a record of what was written that looked at plane
             // 0 alone would miss these bytes.
             select_planes(v, 0x08);
             v.cpu_write_block(0xFFFE, bytes);
         }},
        {"cpu_write_block over the wrap", pc::MODE_VGA_256,
         [](pc::Video& v) {
             // The third byte wraps to offset 0, so the block ends at a lower offset than it
             // began. A written extent taken from the last offset would leave the bytes at 0xFFFE
             // and 0xFFFF behind.
             const uint8_t bytes[3] = {1, 2, 3};
             v.cpu_write_block(0xFFFE, bytes);
         }},
        {"set_pixel, mode 16", pc::MODE_EGA_350, [](pc::Video& v) { v.set_pixel(639, 349, 15); }},
        {"set_pixel, mode 17", pc::MODE_MONO_480, [](pc::Video& v) { v.set_pixel(639, 479, 1); }},
        {"set_pixel, mode 19", pc::MODE_VGA_256, [](pc::Video& v) { v.set_pixel(319, 199, 9); }},
        {"set_pixel_row, mode 16", pc::MODE_EGA_350,
         [](pc::Video& v) { v.set_pixel_row(632, 349, 0x81, 15, pc::Video::PixelRow::replace); }},
        {"set_pixel_row, mode 17", pc::MODE_MONO_480,
         [](pc::Video& v) {
             // Exclusive-or on cleared memory sets the pixel. Bit 0 of the pattern is the eighth
             // pixel, 632 + 7 = 639, the last one on the bottom line.
             v.set_pixel_row(632, 479, 0x01, 1, pc::Video::PixelRow::exclusive_or);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestMachine tm;
        auto& video = tm.pc.video;
        video.set_mode(c.mode);
        c.write(video);
        // Called on the adapter directly, without the BIOS, so the clearing has to be the work of
        // set_mode itself.
        video.set_mode(pc::MODE_TEXT_3);
        for (int k = 0; k < 4; ++k) {
            const auto plane = video.plane(k);
            EXPECT_EQ(std::count(plane.begin(), plane.end(), 0), pc::PLANE_SIZE_BYTES)
                << "plane " << k;
        }
    }
}

// Eight pixels at once come out as eight calls of set_pixel would leave them, replacing or
// exclusive-oring, in every graphics mode, also where the eight reach past the screen's edge.
TEST(VideoTest, PixelRowIsEightPixelsOneByOne) {
    const uint8_t patterns[] = {0x00, 0xFF, 0x81, 0x5A};
    for (const uint8_t mode :
         {pc::MODE_EGA_320, pc::MODE_EGA_350, pc::MODE_MONO_480, pc::MODE_VGA_256}) {
        // 0 and 8 start on a byte boundary, 3 spreads the eight pixels over two bytes, and width -
        // 4 puts the last four beyond the right edge: 316 to 323 in a mode 320 wide.
        for (const int x : {0, 8, 3, pc::mode_info(mode).width - 4}) {
            for (const auto how :
                 {pc::Video::PixelRow::replace, pc::Video::PixelRow::exclusive_or}) {
                SCOPED_TRACE(testing::Message() << "mode " << int{mode} << " x " << x);
                test::TestMachine row_tm;
                test::TestMachine one_tm;
                pc::Video& row = row_tm.pc.video;
                pc::Video& one = one_tm.pc.video;
                row.set_mode(mode);
                one.set_mode(mode);
                uint8_t colour = 0x0B;
                // The patterns follow one another on the same line without clearing, so from the
                // third on both ways of drawing also meet pixels that are already set.
                for (const uint8_t bits : patterns) {
                    row.set_pixel_row(x, 5, bits, colour, how);
                    for (int bit = 0; bit < 8; ++bit) {
                        // The top bit of the pattern is the leftmost pixel: 0x81 sets the first
                        // and the eighth.
                        const bool set = bits & (0x80 >> bit);
                        if (how == pc::Video::PixelRow::replace) {
                            // Replacing writes the clear bits too, as colour 0; exclusive-or
                            // leaves the pixels under clear bits alone.
                            one.set_pixel(x + bit, 5, set ? colour : 0);
                        } else if (set) {
                            one.set_pixel(x + bit, 5, one.pixel(x + bit, 5) ^ colour);
                        }
                    }
                    // Gives the next pattern another colour: 0x0B, 0x3A, 0x25, then 0xBC, the
                    // product being cut to eight bits. Three of these have bits above the four
                    // planes, so both calls must treat such colours alike.
                    colour = static_cast<uint8_t>(colour * 5 + 3);
                }
                for (int k = 0; k < 4; ++k) {
                    EXPECT_TRUE(
                        std::equal(row.plane(k).begin(), row.plane(k).end(), one.plane(k).begin()))
                        << "plane " << k;
                }
            }
        }
    }
}

} // namespace
