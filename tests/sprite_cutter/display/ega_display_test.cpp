// Tests of the EGA planar display: a picture made for each EGA mode drawn pixel for pixel,
// the display window worked out from the header, the run-length code at line ends, a small
// read-ahead block, how far the file is read, files that end early, and the pictures and files
// it refuses. Every call must leave DOS memory as it found it and no file open; video memory
// is prefilled with canaries, so whatever the routine writes outside the drawn area shows.
#include "sprite_cutter/display/ega_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "pcx/line_code_allowance.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"
#include "support/test_helpers.h"
#include "support/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Planes = std::array<Bytes, 4>;
using sprite_cutter::display_picture_ega;
using test::CaseName;

constexpr uint16_t OK = sprite_cutter::LOAD_STATUS_OK;
constexpr uint8_t ALL_PLANES = 0x0F;
constexpr uint8_t BIT_PLANE_3 = 0x08;

uint16_t status(char letter, uint8_t code) {
    return static_cast<uint16_t>(static_cast<uint8_t>(letter) << 8 | code);
}

// What a picture's header says about it.
struct Geometry {
    uint16_t width;  // pixels; x_max = x_min + width - 1 (16-bit)
    uint16_t height; // lines; y_max = y_min + height - 1 (16-bit)
    uint16_t h_res;
    uint16_t v_res;
    int8_t planes;
    uint16_t bytes_per_line;
    uint16_t x_min = 0;
    uint16_t y_min = 0;
};

pcx::PcxHeader header_for(const Geometry& g) {
    pcx::PcxHeader header;
    header.manufacturer = 0x0A;
    header.version = 5;
    header.encoding = 1;
    header.bits_per_pixel = 1;
    header.x_min = g.x_min;
    header.y_min = g.y_min;
    header.x_max = static_cast<uint16_t>(g.x_min + g.width - 1);
    header.y_max = static_cast<uint16_t>(g.y_min + g.height - 1);
    header.h_res = g.h_res;
    header.v_res = g.v_res;
    header.plane_count = g.planes;
    header.bytes_per_line = g.bytes_per_line;
    return header;
}

// Byte `byte` of plane `plane` of picture line `line`.
using Source = std::function<uint8_t(int line, int plane, int byte)>;

// Differs from plane to plane, line to line and byte to byte, so a swapped plane, a skipped
// line or a shifted byte shows; every third group of four bytes is one run of a value of C0h
// or above, so count bytes are frequent.
uint8_t picture_byte(int line, int plane, int byte) {
    if ((byte / 4 + line) % 3 == 0) {
        return static_cast<uint8_t>(0xC0 + plane * 0x11 + line % 4);
    }
    return static_cast<uint8_t>(line * 37 + plane * 101 + byte * 13 + ((line * byte) >> 2));
}

struct PictureFile {
    Bytes bytes;
    std::vector<std::size_t> line_starts; // file offset of each line's code
};

// The header, then data_lines lines of code made from source (at least one plane of data,
// whatever the header says, so a picture that should be refused has something to draw).
PictureFile picture_file(const Geometry& g, int data_lines, const Source& source = picture_byte) {
    const auto header = pcx::serialize_header(header_for(g));
    PictureFile file{Bytes(header.begin(), header.end()), {}};
    const int planes = std::clamp<int>(g.planes, 1, 5);
    Bytes line(static_cast<std::size_t>(planes) * g.bytes_per_line);
    for (int y = 0; y < data_lines; ++y) {
        for (int p = 0; p < planes; ++p) {
            for (int i = 0; i < g.bytes_per_line; ++i) {
                line[p * g.bytes_per_line + i] = source(y, p, i);
            }
        }
        file.line_starts.push_back(file.bytes.size());
        pcx::encode_line(line, file.bytes);
    }
    return file;
}

// The header, then `lines` lines made from picture_byte, each after counts_of_0(y) counts of 0
// (C0h 00h, which draw nothing) and coded as a painting program codes it, or with every byte a
// run of one, the longest code without counts of 0.
Bytes padded_file(const Geometry& g, int lines, const std::function<int(int)>& counts_of_0,
                  bool runs_of_one = false) {
    Bytes file = picture_file(g, 0).bytes;
    Bytes line(static_cast<std::size_t>(g.planes) * g.bytes_per_line);
    for (int y = 0; y < lines; ++y) {
        for (int pair = 0; pair < counts_of_0(y); ++pair) {
            file.insert(file.end(), {pcx::RUN_COUNT_MARK, 0x00});
        }
        for (std::size_t at = 0; at < line.size(); ++at) {
            line[at] = picture_byte(y, int(at / g.bytes_per_line), int(at % g.bytes_per_line));
        }
        if (!runs_of_one) {
            pcx::encode_line(line, file);
            continue;
        }
        for (const uint8_t byte : line) {
            file.insert(file.end(), {0xC1, byte});
        }
    }
    return file;
}

// A different canary in each bit plane, so a byte written to the wrong plane also shows.
uint8_t canary(int plane) {
    return static_cast<uint8_t>(0x5A + plane * 0x31);
}

// Fills every bit plane with its canary and leaves the Map Mask as a mode set does, with the
// Sequencer index away from it so the routine has to select it itself.
void prefill(pc::Machine& pc) {
    pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
    for (int k = 0; k < 4; ++k) {
        pc.video.port_out(pc::SEQ_DATA_PORT, static_cast<uint8_t>(1 << k));
        pc.video.cpu_write_block(0, Bytes(pc::PLANE_SIZE_BYTES, canary(k)));
    }
    pc.video.port_out(pc::SEQ_DATA_PORT, ALL_PLANES);
    pc.video.port_out(pc::SEQ_INDEX_PORT, 0);
}

Planes canary_planes() {
    Planes planes;
    for (int k = 0; k < 4; ++k) {
        planes[k].assign(pc::PLANE_SIZE_BYTES, canary(k));
    }
    return planes;
}

// What the window of a drawn picture works out to, stated by each case.
struct Layout {
    int window_lines;
    int window_columns;
    int screen_line_bytes;
};

// Video memory as the routine should leave it: the canaries, overwritten by window_lines
// lines of window_columns bytes of each plane, laid screen_line_bytes apart from offset 0
// (16-bit offsets), picture plane p in bit plane 4 - planes + p.
Planes expected_planes(int planes, const Layout& layout, const Source& source) {
    Planes want = canary_planes();
    for (int y = 0; y < layout.window_lines; ++y) {
        const auto start = static_cast<uint16_t>(y * layout.screen_line_bytes);
        for (int p = 0; p < planes; ++p) {
            for (int i = 0; i < layout.window_columns; ++i) {
                want[4 - planes + p][static_cast<uint16_t>(start + i)] = source(y, p, i);
            }
        }
    }
    return want;
}

// Compares all four bit planes, reporting how many bytes differ and the first of them.
void expect_planes(const pc::Machine& pc, const Planes& want) {
    for (int k = 0; k < 4; ++k) {
        const auto got = pc.video.plane(k);
        const auto first = std::mismatch(got.begin(), got.end(), want[k].begin());
        if (first.first == got.end()) {
            continue;
        }
        const auto offset = first.first - got.begin();
        const auto differ = std::inner_product(got.begin(), got.end(), want[k].begin(), 0L,
                                               std::plus<>(), std::not_equal_to<>());
        ADD_FAILURE() << differ << " bytes of bit plane " << k << " differ, the first at offset "
                      << offset << ": " << int(*first.first) << " instead of "
                      << int(*first.second);
    }
}

// Runs the routine on a file, checking what every call must leave behind: no file open and
// as much free DOS memory as before.
uint16_t display(pc::Machine& pc, const std::filesystem::path& file) {
    const unsigned free_before = pc.memory.free_paragraphs();
    const uint16_t result = display_picture_ega(pc, file.string().c_str());
    EXPECT_EQ(pc.memory.free_paragraphs(), free_before);
    EXPECT_EQ(pc.files.open_count(), 0);
    return result;
}

// A machine in an EGA mode with its planes prefilled, and a folder for the picture.
struct Screen {
    explicit Screen(uint8_t mode, unsigned memory_kb = 600) : tm(pc::MachineSettings{memory_kb}) {
        pc::bios::set_video_mode(tm.pc, mode);
        prefill(tm.pc);
    }
    uint16_t show(const Bytes& file) {
        test::write_file(path, file);
        return display(tm.pc, path);
    }
    test::TestMachine tm;
    test::TempDir dir;
    std::filesystem::path path = dir / "PICTURE.PCX";
};

// A picture made for each EGA mode fills its screen, pixel for pixel.

struct ModeCase {
    const char* name;
    uint8_t mode;
    uint16_t width;
    uint16_t height;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << c.name;
}

class EgaDisplayModes : public testing::TestWithParam<ModeCase> {};

TEST_P(EgaDisplayModes, PictureMadeForTheModeShowsEveryPixel) {
    const ModeCase& c = GetParam();
    const Geometry g{c.width, c.height, c.width, c.height, 4, uint16_t(c.width / 8)};
    Screen screen(c.mode);
    ASSERT_EQ(screen.show(picture_file(g, c.height).bytes), OK);

    const pc::Video& video = screen.tm.pc.video;
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            uint8_t colour = 0;
            for (int k = 0; k < 4; ++k) {
                colour |= uint8_t(((picture_byte(y, k, x / 8) >> (7 - x % 8)) & 1) << k);
            }
            if (video.pixel(x, y) != colour && wrong++ == 0) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(video.pixel(x, y))
                              << " instead of " << int(colour);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(video.sequencer_index(), pc::SEQ_MAP_MASK);
    EXPECT_EQ(video.map_mask(), BIT_PLANE_3); // left at the last plane written
}

INSTANTIATE_TEST_SUITE_P(EachMode, EgaDisplayModes,
                         testing::Values(ModeCase{"mode13", pc::MODE_EGA_320, 320, 200},
                                         ModeCase{"mode14", pc::MODE_EGA_640, 640, 200},
                                         ModeCase{"mode16", pc::MODE_EGA_350, 640, 350}),
                         CaseName());

// The window worked out from the header: how many lines and bytes are drawn, where each line
// goes, which bit planes take the planes.

struct WindowCase {
    const char* name;
    uint8_t mode;
    Geometry geometry;
    Layout layout;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) {
    return out << c.name;
}

class EgaDisplayWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(EgaDisplayWindow, DrawsTheWindowAndLeavesTheRestOfVideoMemory) {
    const WindowCase& c = GetParam();
    Screen screen(c.mode);
    // Two lines more than the window takes, to show that it stops there.
    const int data_lines = c.layout.window_lines + 2;
    ASSERT_EQ(screen.show(picture_file(c.geometry, data_lines).bytes), OK);
    expect_planes(screen.tm.pc, expected_planes(c.geometry.planes, c.layout, picture_byte));
    EXPECT_EQ(screen.tm.pc.video.map_mask(), BIT_PLANE_3);
}

constexpr uint8_t M13 = pc::MODE_EGA_320;
constexpr uint8_t M14 = pc::MODE_EGA_640;
constexpr uint8_t M16 = pc::MODE_EGA_350;

INSTANTIATE_TEST_SUITE_P(
    Cases, EgaDisplayWindow,
    testing::Values(
        // 25 rows of 8 lines: the lines below them are cut.
        WindowCase{"taller_than_25_rows_is_cut", M14, {640, 300, 640, 200, 4, 80}, {200, 80, 80}},
        // 960 pixels of two planes: the first 80 bytes of each plane line.
        WindowCase{"wider_than_640_shows_80_bytes", M16, {960, 40, 640, 350, 2, 120}, {40, 80, 80}},
        WindowCase{"one_plane_of_320_bytes", M16, {2560, 20, 640, 350, 1, 320}, {20, 80, 80}},
        // The header's h_res, not the mode, spaces the lines: two screen lines per line.
        WindowCase{"h_res_640_in_mode_13", M13, {640, 200, 640, 200, 4, 80}, {200, 80, 80}},
        WindowCase{"one_plane_in_bit_plane_3", M16, {640, 350, 640, 350, 1, 80}, {350, 80, 80}},
        WindowCase{
            "three_planes_in_bit_planes_1_to_3", M14, {640, 50, 640, 200, 3, 80}, {50, 80, 80}},
        // The size comes from x_max - x_min and y_max - y_min, not from the maxima alone.
        WindowCase{"narrow_picture_away_from_the_origin",
                   M14,
                   {100, 30, 640, 200, 4, 13, 300, 90},
                   {30, 12, 80}},
        WindowCase{"eight_pixels_one_line", M13, {8, 1, 320, 200, 4, 1}, {1, 1, 40}},
        WindowCase{"v_res_25_draws_25_lines", M16, {640, 350, 640, 25, 4, 80}, {25, 80, 80}},
        // 255 lines a row, the most that fits: all 400 lines are drawn, below the screen too.
        WindowCase{"v_res_6399_is_taken", M16, {640, 400, 640, 6399, 4, 80}, {400, 80, 80}},
        // 8191 bytes a line: the lines' offsets wrap round at 64 KB, the ninth over the first.
        WindowCase{"offsets_wrap_at_64_kb", M16, {640, 9, 65535, 350, 4, 80}, {9, 80, 8191}},
        // A maximum below its minimum is a size of over 32767, compared unsigned: the whole
        // window is drawn.
        WindowCase{"y_max_below_y_min", M16, {640, 65532, 640, 350, 4, 80, 0, 10}, {350, 80, 80}},
        WindowCase{"x_max_below_x_min", M16, {65530, 100, 640, 350, 4, 80, 10}, {100, 80, 80}}),
    CaseName());

// The run-length code at the ends of scan lines.

struct CodeCase {
    const char* name;
    int8_t planes;
    uint16_t bytes_per_line;
    Bytes code;
    std::vector<Bytes> lines; // the decoded scan lines that are drawn
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c) {
    return out << c.name;
}

class EgaDisplayRunLengthCode : public testing::TestWithParam<CodeCase> {};

TEST_P(EgaDisplayRunLengthCode, DecodesEachLineFromItsOwnCode) {
    const CodeCase& c = GetParam();
    const Geometry g{uint16_t(c.bytes_per_line * 8), 4, 640, 350, c.planes, c.bytes_per_line};
    const auto header = pcx::serialize_header(header_for(g));
    Bytes file(header.size() + c.code.size());
    const auto code_start = std::copy(header.begin(), header.end(), file.begin());
    std::copy(c.code.begin(), c.code.end(), code_start);

    Screen screen(M16);
    ASSERT_EQ(screen.show(file), OK);
    const Layout layout{int(c.lines.size()), c.bytes_per_line, 80};
    expect_planes(screen.tm.pc, expected_planes(c.planes, layout, [&](int y, int p, int i) {
                      return c.lines[y][p * c.bytes_per_line + i];
                  }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EgaDisplayRunLengthCode,
    testing::Values(
        // Five AAh into a line of two: three are dropped, the next line starts at 11h.
        CodeCase{"run_past_line_end_is_dropped",
                 1,
                 2,
                 {0xC5, 0xAA, 0x11, 0x22},
                 {{0xAA, 0xAA}, {0x11, 0x22}}},
        CodeCase{
            "run_from_plane_0_into_plane_1", 2, 2, {0xC3, 0x77, 0x05}, {{0x77, 0x77, 0x77, 0x05}}},
        // C0h repeats nothing, at the start of a line as anywhere.
        CodeCase{"count_of_0_stores_nothing",
                 1,
                 2,
                 {0x44, 0xC0, 0xFF, 0x55, 0xC0, 0x12, 0x66, 0x77},
                 {{0x44, 0x55}, {0x66, 0x77}}},
        CodeCase{"value_of_a_run_may_be_c0h_and_above",
                 1,
                 2,
                 {0xC2, 0xC0, 0xC1, 0xFF, 0x01},
                 {{0xC0, 0xC0}, {0xFF, 0x01}}},
        // A count byte with no value after it: the line it starts is not drawn.
        CodeCase{"count_byte_last_in_the_file", 1, 2, {0x11, 0x22, 0xC2}, {{0x11, 0x22}}}),
    CaseName());

// Counts of 0 (C0h and a byte) draw nothing, but a picture that holds them between its lines is
// still drawn whole: each line may take twice its bytes of code (every byte a run of one) and
// IDLE_CODE_PER_LINE bytes besides. A line that has taken that much and is still not complete
// ends the picture, as the end of the file would.

struct PaddedCase {
    const char* name;
    uint8_t mode;
    uint16_t width;
    uint16_t height;
    int counts_of_0; // before every line
};

std::ostream& operator<<(std::ostream& out, const PaddedCase& c) {
    return out << c.name;
}

class EgaDisplayPaddedLines : public testing::TestWithParam<PaddedCase> {};

TEST_P(EgaDisplayPaddedLines, EveryLineIsDrawn) {
    const PaddedCase& c = GetParam();
    const uint16_t bytes = c.width / 8;
    const Geometry g{c.width, c.height, c.width, c.height, 4, bytes};
    for (const bool runs_of_one : {false, true}) {
        SCOPED_TRACE(runs_of_one ? "every byte a run of one" : "coded as a painter codes it");
        Screen screen(c.mode);
        const auto padding = [&](int) { return c.counts_of_0; };
        ASSERT_EQ(screen.show(padded_file(g, c.height, padding, runs_of_one)), OK);
        expect_planes(screen.tm.pc, expected_planes(4, {c.height, bytes, bytes}, picture_byte));
    }
}

constexpr int MOST_COUNTS_OF_0 = pcx::IDLE_CODE_PER_LINE / 2;

INSTANTIATE_TEST_SUITE_P(
    Cases, EgaDisplayPaddedLines,
    testing::Values(PaddedCase{"mode13_100_before_each_line", M13, 320, 200, 100},
                    PaddedCase{"mode14_100_before_each_line", M14, 640, 200, 100},
                    PaddedCase{"mode16_100_before_each_line", M16, 640, 350, 100},
                    PaddedCase{"mode16_the_most_before_each_line", M16, 640, 350,
                               MOST_COUNTS_OF_0}),
    CaseName());

TEST(EgaDisplayLineAllowance, LineThatTakesMoreCodeEndsThePicture) {
    const Geometry g{640, 350, 640, 350, 4, 80};
    for (const int extra : {0, 1}) {
        SCOPED_TRACE(extra == 0 ? "the most a line may take" : "one count of 0 more");
        const auto padding = [&](int y) { return y == 5 ? MOST_COUNTS_OF_0 + extra : 0; };
        Screen screen(M16);
        ASSERT_EQ(screen.show(padded_file(g, 350, padding, true)), OK);
        const int drawn = extra == 0 ? 350 : 5;
        expect_planes(screen.tm.pc, expected_planes(4, {drawn, 80, 80}, picture_byte));
    }
}

// A read-ahead block smaller than 4032 paragraphs, when DOS has no more: the file is read in
// pieces of that size and the picture is the same.

class EgaDisplayReadAhead : public testing::TestWithParam<unsigned> {};

// True when some block of block_size bytes of the data (which starts after the header) ends
// with a count byte, whose value then comes with the next read.
bool splits_a_run(const Bytes& file, std::size_t block_size) {
    for (std::size_t i = pcx::HEADER_SIZE; i < file.size(); ++i) {
        const bool count = (file[i] & pcx::RUN_COUNT_MARK) == pcx::RUN_COUNT_MARK;
        if (count && (i + 1 - pcx::HEADER_SIZE) % block_size == 0) {
            return true;
        }
        i += count ? 1 : 0;
    }
    return false;
}

TEST_P(EgaDisplayReadAhead, PictureReadInPiecesIsTheSame) {
    const unsigned memory_kb = GetParam();
    const Geometry g{640, 350, 640, 350, 4, 80};
    const Bytes file = picture_file(g, 350).bytes;
    ASSERT_TRUE(splits_a_run(file, memory_kb * 1024)) << "the fixture should split a run";

    Screen screen(M16, memory_kb);
    ASSERT_EQ(screen.show(file), OK);
    expect_planes(screen.tm.pc, expected_planes(4, {350, 80, 80}, picture_byte));
}

INSTANTIATE_TEST_SUITE_P(FreeKilobytes, EgaDisplayReadAhead, testing::Values(1u, 3u, 10u));

// How far the file is read: to the window's last line, and no further than the code a line may
// take. The longest code without counts of 0, every byte a run of one, is read whole and drawn,
// and nothing after it is read: each read asks for the whole read-ahead block, and 2 x 350 x
// 320 bytes are 4 reads of 4032 paragraphs, or 22 of 10 KB when DOS has no more. A file of
// counts of 0 (C0h, which yield nothing), however long, stops within the first line's
// allowance, 1664 bytes: inside the first read, or the second of blocks of 1 KB, with nothing
// drawn. A refusal of the read after those changes nothing; a refusal of the last of them
// fails with "F".

struct ReadCase {
    const char* name;
    bool counts_of_0; // else the picture coded as runs of one, then the C0h bytes
    unsigned memory_kb;
    unsigned data_reads;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class EgaDisplayReading : public testing::TestWithParam<ReadCase> {};

// The header of a mode-16 picture, then each of its bytes as a count byte of 1 and the byte
// (unless counts_of_0), then 2 MB of C0h.
Bytes file_to_read(const Geometry& g, bool counts_of_0) {
    Bytes file = padded_file(
        g, counts_of_0 ? 0 : g.height, [](int) { return 0; }, true);
    file.insert(file.end(), std::size_t{2} << 20, pcx::RUN_COUNT_MARK);
    return file;
}

TEST_P(EgaDisplayReading, NoReadBeyondWhatTheLinesCanTake) {
    const ReadCase& c = GetParam();
    const Geometry g{640, 350, 640, 350, 4, 80};
    const Bytes file = file_to_read(g, c.counts_of_0);
    for (const bool refuse_the_last : {false, true}) {
        SCOPED_TRACE(refuse_the_last ? "the last read refused" : "the read after it refused");
        Screen screen(M16, c.memory_kb);
        screen.tm.pc.files.refuse_later(pc::dos::Files::Service::read,
                                        1 + c.data_reads - (refuse_the_last ? 1 : 0), 5);
        EXPECT_EQ(screen.show(file), refuse_the_last ? status('F', 5) : OK);
        if (!refuse_the_last) {
            expect_planes(screen.tm.pc, c.counts_of_0
                                            ? canary_planes()
                                            : expected_planes(4, {350, 80, 80}, picture_byte));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EgaDisplayReading,
                         testing::Values(ReadCase{"counts_of_0", true, 600, 1},
                                         ReadCase{"counts_of_0_in_10_kb", true, 10, 1},
                                         ReadCase{"counts_of_0_in_1_kb", true, 1, 2},
                                         ReadCase{"runs_of_one", false, 600, 4},
                                         ReadCase{"runs_of_one_in_10_kb", false, 10, 22}),
                         CaseName());

// A file that ends before the window is full: the lines decoded whole stay drawn, the line
// the file ends in is not, and that is no error.

struct CutCase {
    const char* name;
    std::size_t code_bytes_of_line_3; // of the fourth line's code, how much the file keeps
};

std::ostream& operator<<(std::ostream& out, const CutCase& c) {
    return out << c.name;
}

class EgaDisplayEndsEarly : public testing::TestWithParam<CutCase> {};

TEST_P(EgaDisplayEndsEarly, DrawsTheLinesBeforeTheEnd) {
    const Geometry g{640, 350, 640, 350, 4, 80};
    PictureFile picture = picture_file(g, 6);
    const std::size_t line_3 = picture.line_starts[3];
    ASSERT_EQ(picture.bytes[line_3] & pcx::RUN_COUNT_MARK, pcx::RUN_COUNT_MARK)
        << "the fourth line should start with a count byte";
    picture.bytes.resize(line_3 + GetParam().code_bytes_of_line_3);

    Screen screen(M16);
    ASSERT_EQ(screen.show(picture.bytes), OK);
    expect_planes(screen.tm.pc, expected_planes(4, {3, 80, 80}, picture_byte));
}

INSTANTIATE_TEST_SUITE_P(Cases, EgaDisplayEndsEarly,
                         testing::Values(CutCase{"at_a_line_end", 0},
                                         CutCase{"after_a_count_byte", 1},
                                         CutCase{"in_the_middle_of_a_line", 150}),
                         CaseName());

// Files and pictures that draw nothing, with the status each returns.

enum class Entry { file, missing, folder };

struct NothingCase {
    const char* name;
    Entry entry;
    Bytes file;
    uint16_t load_status;
    unsigned memory_kb = 600;
};

std::ostream& operator<<(std::ostream& out, const NothingCase& c) {
    return out << c.name;
}

class EgaDisplayNothingDrawn : public testing::TestWithParam<NothingCase> {};

TEST_P(EgaDisplayNothingDrawn, ReturnsTheStatusAndLeavesTheScreen) {
    const NothingCase& c = GetParam();
    Screen screen(M16, c.memory_kb);
    if (c.entry == Entry::folder) {
        std::filesystem::create_directory(screen.path);
    }
    const uint16_t result =
        c.entry == Entry::file ? screen.show(c.file) : display(screen.tm.pc, screen.path);
    EXPECT_EQ(result, c.load_status) << std::hex << "got " << result;
    expect_planes(screen.tm.pc, canary_planes());
    EXPECT_EQ(screen.tm.pc.video.map_mask(), ALL_PLANES);
}

// A mode-16 picture with four lines of data whose header is changed by change.
Bytes good_picture_but(const std::function<void(Geometry&)>& change) {
    Geometry g{640, 350, 640, 350, 4, 80};
    change(g);
    return picture_file(g, 4).bytes;
}

Bytes first_bytes(std::size_t count) {
    Bytes file = good_picture_but([](Geometry&) {});
    file.resize(count);
    return file;
}

const uint16_t REFUSED = status('P', 0xFF);

INSTANTIATE_TEST_SUITE_P(
    Cases, EgaDisplayNothingDrawn,
    testing::Values(
        NothingCase{"missing_file", Entry::missing, {}, status('F', 2)},
        NothingCase{"folder_of_that_name", Entry::folder, {}, status('F', 5)},
        NothingCase{"empty_file", Entry::file, first_bytes(0), status('F', 0)},
        NothingCase{"short_header_of_100_bytes", Entry::file, first_bytes(100), status('F', 100)},
        NothingCase{"short_header_of_127_bytes", Entry::file, first_bytes(127), status('F', 127)},
        NothingCase{"header_only", Entry::file, first_bytes(pcx::HEADER_SIZE), OK},
        NothingCase{"seven_pixels_wide", Entry::file,
                    good_picture_but([](Geometry& g) { g.width = 7; }), REFUSED},
        NothingCase{"zero_pixels_wide", Entry::file,
                    good_picture_but([](Geometry& g) { g.width = 0; }), REFUSED},
        NothingCase{"height_0", Entry::file, good_picture_but([](Geometry& g) { g.height = 0; }),
                    REFUSED},
        NothingCase{"v_res_24", Entry::file, good_picture_but([](Geometry& g) { g.v_res = 24; }),
                    REFUSED},
        NothingCase{"plane_count_0", Entry::file,
                    good_picture_but([](Geometry& g) { g.planes = 0; }), REFUSED},
        NothingCase{"plane_count_5", Entry::file,
                    good_picture_but([](Geometry& g) { g.planes = 5; }), REFUSED},
        NothingCase{"plane_count_minus_1", Entry::file,
                    good_picture_but([](Geometry& g) { g.planes = -1; }), REFUSED},
        NothingCase{"scan_line_of_321_bytes", Entry::file, good_picture_but([](Geometry& g) {
                        g.planes = 3;
                        g.bytes_per_line = 107;
                    }),
                    REFUSED},
        // 4 x 16464 bytes is 320 in 16 bits: the line must still be refused.
        NothingCase{"scan_line_that_wraps_to_320", Entry::file,
                    good_picture_but([](Geometry& g) { g.bytes_per_line = 16464; }), REFUSED},
        NothingCase{"v_res_6400", Entry::file,
                    good_picture_but([](Geometry& g) { g.v_res = 6400; }), REFUSED},
        NothingCase{"v_res_65535", Entry::file,
                    good_picture_but([](Geometry& g) { g.v_res = 65535; }), REFUSED},
        NothingCase{"no_free_memory", Entry::file, good_picture_but([](Geometry&) {}),
                    status('M', 8), 0}),
    CaseName());

} // namespace
