// Tests of what the display modules of modes 17 and 19 do besides decoding: the mode-19
// palette file, the names that begin with a digit, and every error letter.
#include <gtest/gtest.h>

#include "tests/sprite_cutter/display/display_17_19_rig.h"

namespace {

using namespace display_test;

// The palette file of a mode-19 picture: the colour registers take its first 768 bytes when
// all of them can be read, and the picture is drawn either way.

std::array<pc::Dac6, pc::DAC_SIZE> default_dac() {
    // The colours that setting the mode leaves on a fresh machine with no display call made. A
    // palette that fails to load must leave the registers exactly so.
    pc::Video video;
    video.set_mode(pc::MODE_VGA_256);
    return video.dac();
}

// The values stay in 0 to 63, so the registers' six bits lose nothing. Neighbouring bytes differ:
// colour 0 is 3, 10, 17, so swapped channels or a table read one byte off would show.
Bytes palette_bytes(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>((i * 7 + 3) % 64);
    }
    return bytes;
}

// The table must hold at least three bytes for each colour. The mask keeps the low six bits, so a
// file byte of FFh is expected as 63. The first wrong colour ends the comparison.
void expect_dac_from(const pc::Machine& pc, const Bytes& table) {
    const auto& dac = pc.video.dac();
    for (std::size_t i = 0; i < pc::DAC_SIZE; ++i) {
        ASSERT_EQ(dac[i].red, table[3 * i] & 0x3F) << "colour " << i;
        ASSERT_EQ(dac[i].green, table[3 * i + 1] & 0x3F) << "colour " << i;
        ASSERT_EQ(dac[i].blue, table[3 * i + 2] & 0x3F) << "colour " << i;
    }
}

struct PaletteCase {
    const char* name;
    const char* picture; // the name asked for and the picture file's name
    const char* palette; // the palette file's name, or nullptr for none
    Bytes bytes;
    // The high byte of the result, which also chooses the colours to expect: the file's or the
    // mode's own.
    uint8_t palette_status;
    // Counts only when refuse is true.
    Service refused = Service::open;
    bool refuse = false;
};

std::ostream& operator<<(std::ostream& out, const PaletteCase& c) {
    return out << c.name;
}

class DisplayPalette : public testing::TestWithParam<PaletteCase> {};

TEST_P(DisplayPalette, LoadsTheColoursBeforeDrawing) {
    const PaletteCase& c = GetParam();
    const Bytes pixels = picture(M19, M19.lines());
    Rig rig(M19);
    rig.write(c.picture, pcx_file(M19, pixels));
    // With nullptr no file exists at all, unlike the "empty" case, which writes one of 0 bytes.
    if (c.palette != nullptr) {
        rig.write(c.palette, c.bytes);
    }
    if (c.refuse) {
        // A count of 0 refuses the first such call. That is the palette file's, because the
        // palette is loaded before the picture is read, and the picture's own calls must still
        // succeed.
        rig.tm.pc.files.refuse_later(c.refused, 0, pc::dos::ERROR_ACCESS_DENIED);
    }
    // After a refused close the file may still count as open, so the rig's check for open files is
    // left out.
    const uint16_t got =
        rig.show(request_for(whole(M19), c.picture), !(c.refuse && c.refused == Service::close));
    // The low byte must be 0, as a palette that fails is no error letter: status 1 gives 0100h.
    EXPECT_EQ(got, c.palette_status << 8);
    rig.expect_video(expected_video(M19, whole(M19), pixels));
    if (c.palette_status == sprite_cutter::PALETTE_LOADED) {
        expect_dac_from(rig.tm.pc, c.bytes);
    } else {
        // No register may have changed, even where the file held usable values: 767 bytes make 255
        // whole colours, and none of them may be taken.
        const auto& dac = rig.tm.pc.video.dac();
        const auto want = default_dac();
        for (std::size_t i = 0; i < pc::DAC_SIZE; ++i) {
            ASSERT_EQ(std::tie(dac[i].red, dac[i].green, dac[i].blue),
                      std::tie(want[i].red, want[i].green, want[i].blue))
                << "colour " << i;
        }
    }
}

// The extension goes in at the first dot, or at the end of a name without one, where no dot is
// added: PIC.X.PCX gives PIC.p13, but PIC gives PICp13.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayPalette,
    testing::Values(PaletteCase{"present", "PIC.PCX", "PIC.p13", palette_bytes(768), 0},
                    PaletteCase{"named_in_other_case", "PIC.PCX", "pic.P13", palette_bytes(768), 0},
                    PaletteCase{"longer_file_gives_its_first_768_bytes", "PIC.PCX", "PIC.p13",
                                palette_bytes(1000), 0},
                    PaletteCase{"values_above_63", "PIC.PCX", "PIC.p13", repeated(768, 0xFF), 0},
                    PaletteCase{"extension_replaced_after_the_first_dot", "PIC.X.PCX", "PIC.p13",
                                palette_bytes(768), 0},
                    PaletteCase{"name_without_a_dot", "PIC", "PICp13", palette_bytes(768), 0},
                    PaletteCase{"missing", "PIC.PCX", nullptr, {}, 1},
                    PaletteCase{"767_bytes", "PIC.PCX", "PIC.p13", palette_bytes(767), 1},
                    PaletteCase{"empty", "PIC.PCX", "PIC.p13", {}, 1},
                    PaletteCase{"read_refused", "PIC.PCX", "PIC.p13", palette_bytes(768), 1,
                                Service::read, true},
                    PaletteCase{"close_refused", "PIC.PCX", "PIC.p13", palette_bytes(768), 1,
                                Service::close, true}),
    CaseName());

// Names that begin with a digit: no file is read. With a buffer from DOS the cleared buffer is
// drawn; without one the screen is filled with a colour.

struct DigitCase {
    const char* name;
    const Mode* mode;
    const char* file_name;
    bool memory;
    int fill;          // the byte of all of the screen, or -1: the window drawn black
    uint16_t xor_flag; // the fill replaces whatever it says
    char letter;
};

std::ostream& operator<<(std::ostream& out, const DigitCase& c) {
    return out << c.name;
}

class DisplayDigitName : public testing::TestWithParam<DigitCase> {};

TEST_P(DisplayDigitName, DrawsTheBufferOrFillsTheScreen) {
    const DigitCase& c = GetParam();
    const Mode& m = *c.mode;
    // 20 KB is 20480 bytes, less than the whole screen of either mode (38400 and 64000), so DOS
    // can't give the buffer.
    Rig rig(m, c.memory ? 600 : 20);
    // The file holds a real picture, so reading it by mistake would put its bytes on the screen.
    rig.write(c.file_name, pcx_file(m, picture(m, m.lines()))); // never read
    // The small window lands on columns 6 to 13 and rows 3 to 6, so the canary around it shows
    // that only the window is cleared. The fill cases ask for the whole screen because the small
    // window would fit even in 20 KB.
    const Window window = c.fill < 0 ? Window{2, 9, 1, 4, 6, 3} : whole(m);
    EXPECT_EQ(rig.show(request_for(window, c.file_name, c.xor_flag)), result(m, c.letter));
    Bytes want = expected_video(m, window, {});
    if (c.fill >= 0) {
        // Only the bytes on the screen are filled; the canary must survive in the video memory
        // after them.
        std::fill_n(want.begin(), m.screen_bytes(), static_cast<uint8_t>(c.fill));
    }
    rig.expect_video(want);
}

// In mode 17 the digit 0 gives 00h and the others here FFh. In mode 19 the number is the colour,
// kept to a byte: 999 - 3 * 256 = 231. 1A23 gives 12 and not 123, so its last digit doesn't count.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayDigitName,
    testing::Values(DigitCase{"mode17_1_with_memory", &M17, "1.PCX", true, -1, 0, 0},
                    DigitCase{"mode17_1_without_memory", &M17, "1.PCX", false, 0xFF, 0, 'M'},
                    DigitCase{"mode17_9_without_memory", &M17, "9", false, 0xFF, 0, 'M'},
                    DigitCase{"mode17_0_without_memory", &M17, "0.PCX", false, 0x00, 1, 'M'},
                    DigitCase{"mode19_12_with_memory", &M19, "12.PCX", true, -1, 0, 0},
                    DigitCase{"mode19_12_without_memory", &M19, "12.PCX", false, 12, 0, 'M'},
                    DigitCase{"mode19_7_without_memory", &M19, "7.PCX", false, 7, 0, 'M'},
                    DigitCase{"mode19_letters_skipped", &M19, "1A23.PCX", false, 12, 0, 'M'},
                    DigitCase{"mode19_255", &M19, "255.PCX", false, 255, 0, 'M'},
                    DigitCase{"mode19_999_wraps", &M19, "999.PCX", false, 231, 1, 'M'}),
    CaseName());

// Every error letter, in both modes. Nothing is drawn.

enum class Setup { missing, folder, file, refuse_read, refuse_first_chunk, refuse_close };

struct ErrorCase {
    const char* name;
    Setup setup;
    long file_bytes; // the picture cut to this size, or -1 for the whole file
    unsigned memory_kb;
    char letter;
    const char* file_name = "PIC.PCX";
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
    return out << c.name;
}

class DisplayErrors : public testing::TestWithParam<std::tuple<Mode, ErrorCase>> {};

TEST_P(DisplayErrors, ReturnsTheLetterAndDrawsNothing) {
    // The rig keeps a reference to the mode, so m must refer to the test's parameter, which
    // outlives it.
    const auto& [m, c] = GetParam();
    Rig rig(m, c.memory_kb);
    Bytes file = pcx_file(m, picture(m, m.lines()));
    // The test for -1 must come before the cast, which would turn it into a huge size.
    if (c.file_bytes >= 0) {
        file.resize(static_cast<std::size_t>(c.file_bytes));
    }
    if (c.setup == Setup::folder) {
        fs::create_directory(rig.dir / c.file_name);
    } else if (c.setup != Setup::missing) {
        rig.write(c.file_name, file);
    }
    if (c.setup == Setup::refuse_read || c.setup == Setup::refuse_first_chunk) {
        // The count is of reads let through first: 0 refuses the header's, 1 the first piece of
        // data. No palette file exists here, so mode 19 spends no read on one.
        rig.tm.pc.files.refuse_later(Service::read, c.setup == Setup::refuse_read ? 0 : 1, 5);
    } else if (c.setup == Setup::refuse_close) {
        rig.tm.pc.files.refuse_later(Service::close, 0, 6);
    }
    const uint16_t got =
        rig.show(request_for(whole(m), c.file_name), c.setup != Setup::refuse_close);
    // In mode 19 the high byte still reports the absent palette: a missing file gives 014Fh there
    // and 004Fh in mode 17.
    EXPECT_EQ(got, result(m, c.letter)) << std::hex << got;
    // This holds for a refused close too, when all the data has been read, so drawing must wait
    // until the file is closed.
    rig.expect_video(untouched_video());
}

// One character more than the longest name that fits, so "O" is expected although the file exists.
// The cases keep only a pointer to its characters, so the string must last as long as the tests.
const std::string NAME_OF_80 = std::string(76, 'N') + ".PCX";

// Each case runs in both modes. With both the file and the memory lacking, "O" is expected and not
// "M".
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayErrors,
    testing::Combine(
        testing::Values(M17, M19),
        testing::Values(ErrorCase{"missing_file", Setup::missing, -1, 600, 'O'},
                        ErrorCase{"folder_of_that_name", Setup::folder, -1, 600, 'O'},
                        ErrorCase{"missing_file_and_no_memory", Setup::missing, -1, 20, 'O'},
                        ErrorCase{"name_of_80_characters", Setup::file, -1, 600, 'O',
                                  NAME_OF_80.c_str()},
                        ErrorCase{"empty_file", Setup::file, 0, 600, 'R'},
                        ErrorCase{"header_of_127_bytes", Setup::file, 127, 600, 'R'},
                        ErrorCase{"header_read_refused", Setup::refuse_read, -1, 600, 'R'},
                        ErrorCase{"data_read_refused", Setup::refuse_first_chunk, -1, 600, 'R'},
                        ErrorCase{"close_refused", Setup::refuse_close, -1, 600, 'C'},
                        ErrorCase{"no_memory", Setup::file, -1, 20, 'M'})),
    ModeAndCaseName());

} // namespace
