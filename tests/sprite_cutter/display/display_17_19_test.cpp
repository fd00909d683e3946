// Tests of the display modules of modes 17 and 19 on pictures: the whole screen drawn with the
// shell's request, the window clipped and drawn where asked, the paragraphs of `window_buffer`,
// the run-length code read 80 bytes at a time and carried from line to line, drawing by
// exclusive-or, files that end early or run on, how far the file is read, and a caller's
// buffer. Video memory is prefilled with a canary that differs from byte to byte, so whatever
// lands in the wrong place shows; every call must leave DOS memory as it found it and no file
// open.
#include <gtest/gtest.h>

#include <functional>

#include "pcx/line_code_allowance.h"
#include "tests/sprite_cutter/display/display_17_19_rig.h"

namespace {

using namespace display_test;

class DisplayEachMode : public testing::TestWithParam<Mode> {};

TEST_P(DisplayEachMode, ShellRequestDrawsTheWholePictureOverTheScreen) {
    const Mode& m = GetParam();
    const Bytes pixels = picture(m, m.lines());
    for (const uint16_t line_delay : {uint16_t{0}, uint16_t{255}}) {
        Rig rig(m);
        rig.write("PIC.PCX", pcx_file(m, pixels));
        DisplayRequest request = request_for(whole(m), "pic.pcx");
        request.line_delay = line_delay;
        EXPECT_EQ(rig.show(request), result(m, 0));
        rig.expect_video(expected_video(m, whole(m), pixels));
    }
}

TEST_P(DisplayEachMode, ExclusiveOrTwiceRestoresTheScreenAndOnlyFlagOneMeansIt) {
    const Mode& m = GetParam();
    const Bytes pixels = picture(m, m.lines());
    const Window window{3, 12, 2, 9, 5, 4};
    for (const uint16_t flag : {uint16_t{1}, uint16_t{0x0101}}) {
        Rig rig(m);
        rig.write("PIC.PCX", pcx_file(m, pixels));
        rig.show(request_for(window, "PIC.PCX", flag));
        rig.expect_video(expected_video(m, window, pixels, true));
        rig.show(request_for(window, "PIC.PCX", flag));
        rig.expect_video(untouched_video());
    }
    for (const uint16_t flag : {uint16_t{2}, uint16_t{0x0100}, uint16_t{0xFF}}) {
        Rig rig(m);
        rig.write("PIC.PCX", pcx_file(m, pixels));
        rig.show(request_for(window, "PIC.PCX", flag));
        rig.expect_video(expected_video(m, window, pixels));
    }
}

TEST_P(DisplayEachMode, FileEndingEarlyLeavesTheRestOfTheWindowBlack) {
    const Mode& m = GetParam();
    const Bytes pixels = picture(m, m.lines() / 3);
    Rig rig(m);
    rig.write("PIC.PCX", pcx_file(m, pixels));
    EXPECT_EQ(rig.show_whole("PIC.PCX"), result(m, 0));
    rig.expect_video(expected_video(m, whole(m), pixels));
}

// Far more lines than a screen, enough to count past 65535 were they all decoded: the window
// keeps the first ones, and a caller's block of just its size is not overrun.
TEST_P(DisplayEachMode, LinesBeyondTheScreenAreIgnored) {
    const Mode& m = GetParam();
    const Bytes pixels = picture(m, m.lines());
    Bytes code;
    for (std::size_t at = 0; at < pixels.size(); at += m.line_bytes()) {
        pcx::encode_line(std::span(pixels).subspan(at, m.line_bytes()), code);
    }
    const std::size_t extra_bytes = std::size_t(66000) * m.line_bytes();
    for (std::size_t done = 0; done < extra_bytes; done += 63) {
        code.insert(code.end(), {0xFF, 0xEE});
    }
    // A caller's block of just the window's size, with a block of canaries right after it.
    Rig rig(m);
    rig.write("PIC.PCX", pcx_file(code));
    const auto window = rig.tm.pc.memory.allocate(static_cast<uint16_t>(m.screen_bytes() / 16));
    const auto after = rig.tm.pc.memory.allocate(64);
    ASSERT_TRUE(window.ok() && after.ok());
    const auto canaries = rig.tm.pc.memory.block(after.value());
    std::fill(canaries.begin(), canaries.end(), uint8_t{0x3C});
    DisplayRequest request = request_for(whole(m), "PIC.PCX");
    request.buffer_segment = window.value();
    EXPECT_EQ(rig.show(request), result(m, 0));
    rig.expect_video(expected_video(m, whole(m), pixels));
    EXPECT_TRUE(std::all_of(canaries.begin(), canaries.end(), [](uint8_t b) { return b == 0x3C; }));
}

// A caller's buffer is filled and kept; a later call with a digit name draws it again.
TEST_P(DisplayEachMode, CallersBufferKeepsTheWindowForTheNextCall) {
    const Mode& m = GetParam();
    const Bytes pixels = picture(m, m.lines());
    const Window window{4, 13, 2, 6, 0, 1};
    const int window_bytes = 10 * m.bytes_per_column * 5 * m.row_height;
    Rig rig(m);
    rig.write("PIC.PCX", pcx_file(m, pixels));
    const auto block = rig.tm.pc.memory.allocate(static_cast<uint16_t>(window_bytes / 16));
    ASSERT_TRUE(block.ok());
    DisplayRequest request = request_for(window, "PIC.PCX");
    request.buffer_segment = block.value();
    EXPECT_EQ(rig.show(request), result(m, 0));
    const Bytes drawn = expected_video(m, window, pixels);
    rig.expect_video(drawn);
    const auto kept = rig.tm.pc.memory.block(block.value());
    for (int i = 0; i < window_bytes; ++i) {
        const int line = i / (10 * m.bytes_per_column);
        const int byte = i % (10 * m.bytes_per_column);
        ASSERT_EQ(kept[i], picture_byte(2 * m.row_height + line, 4 * m.bytes_per_column + byte))
            << "byte " << i;
    }

    pc::bios::set_video_mode(rig.tm.pc, m.bios_mode);
    request.name = "5";
    request.screen_row = 0;
    EXPECT_EQ(rig.show(request), result(m, 0));
    Bytes again(pc::PLANE_SIZE_BYTES, 0);
    for (int y = 0; y < 5 * m.row_height; ++y) {
        for (int i = 0; i < 10 * m.bytes_per_column; ++i) {
            again[std::size_t(y) * m.line_bytes() + i] =
                kept[std::size_t(y) * 10 * m.bytes_per_column + i];
        }
    }
    rig.expect_video(again);
}

TEST_P(DisplayEachMode, CallersBlockTooSmallForTheWindowIsNoBuffer) {
    const Mode& m = GetParam();
    Rig rig(m);
    rig.write("PIC.PCX", pcx_file(m, picture(m, m.lines())));
    const auto block = rig.tm.pc.memory.allocate(static_cast<uint16_t>(m.screen_bytes() / 16 - 1));
    ASSERT_TRUE(block.ok());
    DisplayRequest request = request_for(whole(m), "PIC.PCX");
    request.buffer_segment = block.value();
    EXPECT_EQ(rig.show(request), result(m, 'M'));
    rig.expect_video(untouched_video());
}

// The longest name that fits the name area: 79 characters and the terminating zero.
TEST_P(DisplayEachMode, NameOf79CharactersIsRead) {
    const Mode& m = GetParam();
    const std::string name = std::string(75, 'N') + ".PCX";
    const Bytes pixels = picture(m, m.lines());
    Rig rig(m);
    rig.write(name, pcx_file(m, pixels));
    EXPECT_EQ(rig.show_whole(name.c_str()), result(m, 0));
    rig.expect_video(expected_video(m, whole(m), pixels));
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayEachMode, testing::Values(M17, M19), CaseName());

// The window clipped to the picture and the screen: the request and what it works out to.

struct ClipCase {
    const char* name;
    const Mode* mode;
    DisplayRequest request; // the name is filled in by the test
    Window clipped;
};

std::ostream& operator<<(std::ostream& out, const ClipCase& c) {
    return out << c.name;
}

class DisplayClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(DisplayClipping, DrawsTheClippedWindowAtItsPlace) {
    const ClipCase& c = GetParam();
    const Bytes pixels = picture(*c.mode, c.mode->lines());
    Rig rig(*c.mode);
    rig.write("PIC.PCX", pcx_file(*c.mode, pixels));
    DisplayRequest request = c.request;
    request.name = "PIC.PCX";
    EXPECT_EQ(rig.show(request), result(*c.mode, 0));
    rig.expect_video(expected_video(*c.mode, c.clipped, pixels));
}

constexpr uint16_t D = sprite_cutter::DISPLAY_COMMAND;

INSTANTIATE_TEST_SUITE_P(Cases, DisplayClipping,
                         testing::Values(ClipCase{"columns_90_to_200",
                                                  &M17,
                                                  {D, 0, 0, 90, 200, 0, 29, 0, 0, nullptr, 0},
                                                  {0, 79, 0, 29, 0, 0}},
                                         ClipCase{"columns_20_to_10",
                                                  &M17,
                                                  {D, 0, 0, 20, 10, 0, 29, 0, 0, nullptr, 0},
                                                  {20, 20, 0, 29, 0, 0}},
                                         ClipCase{"screen_column_70",
                                                  &M17,
                                                  {D, 0, 0, 0, 79, 0, 29, 70, 0, nullptr, 0},
                                                  {0, 9, 0, 29, 70, 0}},
                                         ClipCase{"rows_12_to_3_at_screen_row_25",
                                                  &M17,
                                                  {D, 0, 0, 5, 6, 12, 3, 0, 25, nullptr, 0},
                                                  {5, 6, 12, 12, 0, 25}},
                                         ClipCase{"rows_0_to_40_at_screen_row_25",
                                                  &M17,
                                                  {D, 0, 0, 0, 79, 0, 40, 0, 25, nullptr, 0},
                                                  {0, 79, 0, 4, 0, 25}},
                                         ClipCase{"screen_column_80_is_0",
                                                  &M17,
                                                  {D, 0, 0, 10, 19, 3, 5, 80, 3, nullptr, 0},
                                                  {10, 19, 3, 5, 0, 3}},
                                         ClipCase{"only_low_bytes_count",
                                                  &M17,
                                                  {0x4444, 0, 0, 0x0103, 0x0105, 0x0202, 0x0206,
                                                   0x0107, 0x0108, nullptr, 0},
                                                  {3, 5, 2, 6, 7, 8}},
                                         ClipCase{"columns_5_to_200_at_screen_column_30",
                                                  &M19,
                                                  {D, 0, 0, 5, 200, 0, 24, 30, 0, nullptr, 0},
                                                  {5, 14, 0, 24, 30, 0}},
                                         ClipCase{"rows_10_to_24_at_screen_row_20",
                                                  &M19,
                                                  {D, 0, 0, 0, 39, 10, 24, 0, 20, nullptr, 0},
                                                  {0, 39, 10, 14, 0, 20}},
                                         ClipCase{"screen_255_and_25_are_0",
                                                  &M19,
                                                  {D, 0, 0, 7, 9, 30, 30, 255, 25, nullptr, 0},
                                                  {7, 9, 0, 24, 0, 0}},
                                         ClipCase{"last_column_and_row",
                                                  &M19,
                                                  {D, 0, 0, 39, 39, 24, 24, 39, 24, nullptr, 0},
                                                  {39, 39, 24, 24, 39, 24}}),
                         CaseName());

// The paragraphs asked of DOS: with exactly that many free the window is drawn; with one
// fewer nothing is, and the error letter is "M".

struct MemoryCase {
    const char* name;
    const Mode* mode;
    Window window;
    unsigned paragraphs;
};

std::ostream& operator<<(std::ostream& out, const MemoryCase& c) {
    return out << c.name;
}

class DisplayMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(DisplayMemory, AsksForTheWindowsParagraphs) {
    const MemoryCase& c = GetParam();
    const Bytes pixels = picture(*c.mode, c.mode->lines());
    {
        Rig rig(*c.mode);
        rig.write("PIC.PCX", pcx_file(*c.mode, pixels));
        rig.leave_free(c.paragraphs);
        EXPECT_EQ(rig.show(request_for(c.window, "PIC.PCX")), result(*c.mode, 0));
        rig.expect_video(expected_video(*c.mode, c.window, pixels));
    }
    Rig rig(*c.mode);
    rig.write("PIC.PCX", pcx_file(*c.mode, pixels));
    rig.leave_free(c.paragraphs - 1);
    EXPECT_EQ(rig.show(request_for(c.window, "PIC.PCX")), result(*c.mode, 'M'));
    rig.expect_video(untouched_video());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayMemory,
    testing::Values(MemoryCase{"mode17_whole_screen", &M17, {0, 79, 0, 29, 0, 0}, 2400},
                    MemoryCase{"mode19_whole_screen", &M19, {0, 39, 0, 24, 0, 0}, 4000},
                    MemoryCase{"mode17_10_by_5", &M17, {0, 9, 0, 4, 3, 3}, 50},
                    MemoryCase{"mode19_10_by_5", &M19, {2, 11, 1, 5, 3, 3}, 200}),
    CaseName());

// The run-length code as one stream over all lines, read 80 bytes at a time.

// Every byte as a count byte of 1 and the byte: two code bytes for each.
Bytes runs_of_one(const Bytes& pixels) {
    Bytes code;
    for (const uint8_t byte : pixels) {
        code.insert(code.end(), {0xC1, byte});
    }
    return code;
}

// The picture line by line, each line after counts_of_0(y) counts of 0 (C0h 00h, which draw
// nothing) and coded as a painting program codes it, or with every byte a run of one.
Bytes padded_code(const Mode& m, const Bytes& pixels, const std::function<int(int)>& counts_of_0,
                  bool every_byte_a_run = false) {
    Bytes code;
    const auto line_bytes = static_cast<std::size_t>(m.line_bytes());
    for (std::size_t at = 0; at < pixels.size(); at += line_bytes) {
        for (int pair = counts_of_0(int(at / line_bytes)); pair > 0; --pair) {
            code.insert(code.end(), {pcx::RUN_COUNT_MARK, 0x00});
        }
        const auto line = std::span(pixels).subspan(at, line_bytes);
        if (every_byte_a_run) {
            const Bytes runs = runs_of_one(Bytes(line.begin(), line.end()));
            code.insert(code.end(), runs.begin(), runs.end());
        } else {
            pcx::encode_line(line, code);
        }
    }
    return code;
}

// A line may take twice its bytes of code and IDLE_CODE_PER_LINE bytes of counts of 0.
constexpr int MOST_COUNTS_OF_0 = pcx::IDLE_CODE_PER_LINE / 2;

// The picture with counts_of_0 before its line 5 and none before the others, every byte a run
// of one, so that line 5 takes exactly the most a line may when counts_of_0 is the most.
Bytes line_5_padded(const Mode& m, int counts_of_0) {
    return padded_code(
        m, picture(m, m.lines()), [&](int y) { return y == 5 ? counts_of_0 : 0; }, true);
}

struct CodeCase {
    const char* name;
    const Mode* mode;
    Bytes code;    // after the header
    Bytes decoded; // the picture's first bytes as shown; the rest of the screen is black
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c) {
    return out << c.name;
}

class DisplayRunLength : public testing::TestWithParam<CodeCase> {};

TEST_P(DisplayRunLength, DecodesTheWholeFileAsOneStream) {
    const CodeCase& c = GetParam();
    Rig rig(*c.mode);
    rig.write("PIC.PCX", pcx_file(c.code));
    EXPECT_EQ(rig.show_whole("PIC.PCX"), result(*c.mode, 0));
    rig.expect_video(expected_video(*c.mode, whole(*c.mode), c.decoded));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayRunLength,
    testing::Values(
        CodeCase{"count_byte_is_the_80th_of_a_chunk", &M17,
                 join({literals(79), {0xC5, 0xAB}, literals(76, 7)}),
                 join({literals(79), repeated(5, 0xAB), literals(76, 7)})},
        CodeCase{"count_byte_ends_the_chunk_after_a_carried_one", &M17,
                 join({literals(79), {0xC2, 0x99}, literals(77, 1), {0xC3, 0xD7}, literals(79)}),
                 join({literals(79), repeated(2, 0x99), literals(77, 1), repeated(3, 0xD7),
                       literals(79)})},
        CodeCase{"value_byte_ends_the_chunk", &M17,
                 join({literals(78), {0xC4, 0xC4}, literals(78)}),
                 join({literals(78), repeated(4, 0xC4), literals(78)})},
        CodeCase{"run_across_a_line_end", &M17, join({literals(78), {0xC5, 0x77}, literals(77, 9)}),
                 join({literals(78), repeated(5, 0x77), literals(77, 9)})},
        CodeCase{"run_across_a_line_end_mode19", &M19,
                 join({literals(318), {0xFF, 0xE1}, literals(259, 9)}),
                 join({literals(318), repeated(63, 0xE1), literals(259, 9)})},
        CodeCase{"long_runs_cross_many_lines", &M17, join({repeated(10, 0xFF), literals(5)}),
                 join({repeated(5 * 63, 0xFF), literals(5)})},
        CodeCase{"count_0_emits_nothing", &M17, join({{0xC0, 0x55}, literals(80, 1)}),
                 literals(80, 1)},
        CodeCase{"values_of_C0h_and_above", &M19,
                 join({{0xC1, 0xC0, 0xC3, 0xFF, 0xBF}, literals(315)}),
                 join({{0xC0, 0xFF, 0xFF, 0xFF, 0xBF}, literals(315)})},
        // An incomplete last line is not shown.
        CodeCase{"file_ends_inside_a_line", &M17, literals(85), literals(80)},
        CodeCase{"count_byte_ends_the_file", &M17, join({literals(85), {0xC7}}), literals(80)},
        CodeCase{"count_byte_ends_the_file_as_the_80th_byte", &M19, join({literals(399), {0xC7}}),
                 literals(320)},
        CodeCase{"header_only", &M17, {}, {}},
        // Two code bytes for every byte, the longest code without counts of 0, is read whole.
        CodeCase{"every_byte_a_run_of_one", &M19, runs_of_one(picture(M19, M19.lines())),
                 picture(M19, M19.lines())},
        // Counts of 0 draw nothing, and a picture that holds them between its lines is drawn
        // whole, up to the most a line may take; one more ends the picture at that line.
        CodeCase{"count_of_0_before_the_longest_code", &M17,
                 join({{0xC0, 0x00}, runs_of_one(picture(M17, M17.lines()))}),
                 picture(M17, M17.lines())},
        CodeCase{"100_counts_of_0_before_each_line", &M17,
                 padded_code(M17, picture(M17, M17.lines()), [](int) { return 100; }),
                 picture(M17, M17.lines())},
        CodeCase{"100_counts_of_0_before_each_line_of_runs_of_one_mode19", &M19,
                 padded_code(
                     M19, picture(M19, M19.lines()), [](int) { return 100; }, true),
                 picture(M19, M19.lines())},
        CodeCase{"the_most_a_line_may_take", &M17, line_5_padded(M17, MOST_COUNTS_OF_0),
                 picture(M17, M17.lines())},
        CodeCase{"the_most_a_line_may_take_mode19", &M19, line_5_padded(M19, MOST_COUNTS_OF_0),
                 picture(M19, M19.lines())},
        CodeCase{"one_count_of_0_more_ends_the_picture", &M17,
                 line_5_padded(M17, MOST_COUNTS_OF_0 + 1), picture(M17, 5)},
        CodeCase{"one_count_of_0_more_ends_the_picture_mode19", &M19,
                 line_5_padded(M19, MOST_COUNTS_OF_0 + 1), picture(M19, 5)}),
    CaseName());

// How far the file is read: to the last line that can change the screen, the window's last
// or, without a buffer, the picture's last; and a file of counts of 0 (C0h, which yield
// nothing), however long, only as far as the code the first line may take. The literal
// pictures are of bytes below C0h, so each read of 80 bytes is 80 bytes of lines; the C0h
// bytes come in pairs of a count and its value, so every read asks for 80. A refusal of the
// first read after the last one needed changes nothing; a refusal of that last one gives "R".

enum class Content { literal_picture, counts_of_0 };

struct ReadCase {
    const char* name;
    const Mode* mode;
    Content content;
    Window window;
    unsigned reads; // the header's, then the pieces up to the last one needed
    unsigned memory_kb = 600;
    char letter = 0;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << c.name;
}

class DisplayReading : public testing::TestWithParam<ReadCase> {};

TEST_P(DisplayReading, NoReadAfterTheLastOneThatCanChangeTheScreen) {
    const ReadCase& c = GetParam();
    const Mode& m = *c.mode;
    const Bytes pixels = literals(m.line_bytes() * (m.lines() + 40));
    const Bytes file = c.content == Content::literal_picture
                           ? pcx_file(pixels)
                           : pcx_file(repeated(2 << 20, pcx::RUN_COUNT_MARK));
    for (const bool refuse_the_last : {false, true}) {
        SCOPED_TRACE(refuse_the_last ? "the last read refused" : "the read after it refused");
        Rig rig(m, c.memory_kb);
        rig.write("PIC.PCX", file);
        rig.tm.pc.files.refuse_later(Service::read, c.reads - (refuse_the_last ? 1 : 0), 5);
        EXPECT_EQ(rig.show(request_for(c.window, "PIC.PCX")),
                  result(m, refuse_the_last ? 'R' : c.letter));
        const bool drawn = !refuse_the_last && c.letter == 0;
        const Bytes decoded = c.content == Content::literal_picture ? pixels : Bytes{};
        rig.expect_video(drawn ? expected_video(m, c.window, decoded) : untouched_video());
    }
}

// The reads of 80 bytes that hold the code one line of the mode may take.
unsigned reads_of_one_line(const Mode& m) {
    return unsigned((pcx::line_code_allowance(std::size_t(m.line_bytes())) + 79) / 80);
}

constexpr Window M17_ROWS_0_TO_4{0, 79, 0, 4, 0, 10};
constexpr Window M19_ROWS_3_TO_5{2, 11, 3, 5, 0, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayReading,
    testing::Values(
        ReadCase{"mode17_whole_screen", &M17, Content::literal_picture, whole(M17), 1 + 480},
        ReadCase{"mode17_rows_0_to_4", &M17, Content::literal_picture, M17_ROWS_0_TO_4, 1 + 80},
        ReadCase{"mode17_no_buffer", &M17, Content::literal_picture, whole(M17), 1 + 480, 20, 'M'},
        ReadCase{"mode19_whole_screen", &M19, Content::literal_picture, whole(M19), 1 + 800},
        ReadCase{"mode19_rows_3_to_5", &M19, Content::literal_picture, M19_ROWS_3_TO_5, 1 + 48 * 4},
        ReadCase{"mode19_no_buffer", &M19, Content::literal_picture, whole(M19), 1 + 800, 20, 'M'},
        ReadCase{"mode17_counts_of_0", &M17, Content::counts_of_0, whole(M17),
                 1 + reads_of_one_line(M17)},
        ReadCase{"mode17_counts_of_0_rows_0_to_4", &M17, Content::counts_of_0, M17_ROWS_0_TO_4,
                 1 + reads_of_one_line(M17)},
        ReadCase{"mode19_counts_of_0", &M19, Content::counts_of_0, whole(M19),
                 1 + reads_of_one_line(M19)},
        ReadCase{"mode19_counts_of_0_rows_3_to_5", &M19, Content::counts_of_0, M19_ROWS_3_TO_5,
                 1 + reads_of_one_line(M19)}),
    CaseName());

// Pictures after the screen's lines: a 256-colour file carries its own palette there.
TEST(DisplayMode19, BytesAfterThePictureAreIgnored) {
    const Bytes pixels = picture(M19, M19.lines());
    Bytes file = pcx_file(M19, pixels);
    file.push_back(0x0C);
    file.insert(file.end(), 768, 0xC9);
    Rig rig(M19);
    rig.write("PIC.PCX", file);
    EXPECT_EQ(rig.show_whole("PIC.PCX"), result(M19, 0));
    rig.expect_video(expected_video(M19, whole(M19), pixels));
}

} // namespace
