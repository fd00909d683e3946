// Tests of the sample files: each picture decodes to exactly what the generator drew, with
// the header of its kind and mode; the palette file, the CGA pictures and the fonts have the
// layouts their readers expect; and programs outside the project read the pictures alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "pc/default_colours.h"
#include "pc/render.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"
#include "samples/cga_samples.h"
#include "samples/palette_256.h"
#include "samples/pif_samples.h"
#include "samples/sample_pictures.h"
#include "samples/sample_set.h"
#include "support/netpbm.h"
#include "support/test_machine.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The files are generated on the first call and kept for the whole run, so every test looks at the
// same bytes and the references that sample() returns stay valid.
const std::vector<samples::SampleFile>& all_files() {
    static const auto files = samples::sample_files(test::fonts());
    return files;
}

// Searches the files in order and returns the first whose name matches. An unknown name records a
// failure without ending the test, so something must still be returned.
const Bytes& sample(const std::string& name) {
    for (const auto& file : all_files()) {
        if (file.name == name) {
            return file.bytes;
        }
    }
    ADD_FAILURE() << "no sample named " << name;
    // Static because the function returns a reference, which would dangle with a local vector.
    static const Bytes none;
    return none;
}

// The span has a fixed length and its constructor does not compare that with the vector, so the
// file must hold at least HEADER_SIZE bytes.
pcx::PcxHeader header_of(const Bytes& file) {
    return pcx::parse_header(
        std::span<const uint8_t, pcx::HEADER_SIZE>(file.data(), pcx::HEADER_SIZE));
}

// The picture data decoded into `lines` lines of line_bytes each, fed in blocks of 80 bytes;
// `consumed` is how many code bytes that took.
struct Decoded {
    // Holds only complete lines, so a size below the number asked for means that the data ran out
    // early.
    std::vector<Bytes> lines;
    std::size_t consumed = 0;
};

// One decoder serves all the lines, since with RunPastEnd::carry the rest of a run has to survive
// from one line to the next. Decoding stops at the first line that can't be filled.
Decoded decode(const Bytes& file, std::size_t line_bytes, int lines, pcx::RunPastEnd past_end) {
    constexpr std::size_t BLOCK = 80;
    pcx::RunLengthDecoder decoder(past_end);
    Decoded result;
    std::size_t position = pcx::HEADER_SIZE;
    for (int y = 0; y < lines && position <= file.size(); ++y) {
        // The filler makes a byte that the decoder counts as produced but never writes stand out
        // when the line is compared, unless the drawing has 0xEE there too.
        Bytes line(line_bytes, 0xEE);
        std::size_t filled = 0;
        while (filled < line_bytes && position < file.size()) {
            // The last block is cut to what is left: with 30 bytes to go it holds 30, where a full
            // 80 would reach past the end of the file.
            const auto block =
                std::span(file).subspan(position, std::min(BLOCK, file.size() - position));
            const auto step = decoder.decode(block, std::span(line).subspan(filled));
            // Moves on by what the decoder took, not by the block size. When a line fills up in
            // the middle of a block, the bytes not taken are offered again for the next line.
            position += step.consumed;
            filled += step.produced;
        }
        // The file ended inside this line. It is left out, so the caller sees the loss in the
        // number of lines.
        if (filled < line_bytes) {
            break;
        }
        result.lines.push_back(std::move(line));
    }
    // Counts from behind the header, where position started, so the result can be compared with
    // the file size less HEADER_SIZE.
    result.consumed = position - pcx::HEADER_SIZE;
    return result;
}

// One line of the canvas as the file must hold it, worked out here from the pixels: planes of
// one bit per pixel (plane k = bit k of the colour, leftmost pixel in bit 7), or bytes.
Bytes expected_line(const samples::Canvas& canvas, int y, int planes, int bits_per_pixel) {
    // With 8 bits per pixel the row's colour numbers are the file's bytes as they stand, and
    // `planes` plays no part.
    if (bits_per_pixel == 8) {
        const auto row = canvas.row(y);
        return {row.begin(), row.end()};
    }
    // The width must be a multiple of 8, or the pixels of the last partial byte would be lost. A
    // width of 320 gives 40 bytes per plane, so four planes make a line of 160 bytes.
    const int plane_bytes = canvas.width() / 8;
    Bytes line;
    for (int plane = 0; plane < planes; ++plane) {
        for (int byte = 0; byte < plane_bytes; ++byte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // Shifts bind before & and & before |, so this moves the earlier pixels up and
                // adds bit `plane` of the new one. A pixel of colour 5 (0101) adds 1 in planes 0
                // and 2, and 0 in planes 1 and 3.
                bits =
                    static_cast<uint8_t>(bits << 1 | (canvas.at(byte * 8 + bit, y) >> plane & 1));
            }
            line.push_back(bits);
        }
    }
    return line;
}

// The file's picture data is exactly the canvas, and every run ends with its line: decoding
// with the rest of a run dropped or carried at a line's end gives the same lines.
void expect_data_is_canvas(const Bytes& file, const samples::Canvas& canvas, int planes, int bits) {
    const std::size_t line_bytes = expected_line(canvas, 0, planes, bits).size();
    const std::size_t end_of_data = file.size() - pcx::HEADER_SIZE;
    for (auto past_end : {pcx::RunPastEnd::drop, pcx::RunPastEnd::carry}) {
        const Decoded decoded = decode(file, line_bytes, canvas.height(), past_end);
        ASSERT_EQ(decoded.lines.size(), static_cast<std::size_t>(canvas.height()));
        for (int y = 0; y < canvas.height(); ++y) {
            ASSERT_EQ(decoded.lines[y], expected_line(canvas, y, planes, bits)) << "line " << y;
        }
        // Files with 8 bits per pixel have a colour table behind the picture data, so there the
        // decoder is not expected to reach the end. The palette test checks that length.
        if (bits == 1) {
            EXPECT_EQ(decoded.consumed, end_of_data) << "nothing follows the last line";
        }
    }
}

// Being a set, the result has one entry per distinct colour, so its size tells how many colours
// the drawing uses.
std::set<uint8_t> colours_in(const samples::Canvas& canvas) {
    std::set<uint8_t> colours;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto row = canvas.row(y);
        colours.insert(row.begin(), row.end());
    }
    return colours;
}

// Red is in bits 16-23 of the entry, green in bits 8-15 and blue in bits 0-7. Each cast keeps the
// low byte alone, so the higher components drop out before the level is widened to 8 bits.
std::array<uint8_t, 3> ega_rgb(int colour) {
    const uint32_t v = pc::EGA_COLOURS[colour];
    return {pc::dac_to_8bit(static_cast<uint8_t>(v >> 16)),
            pc::dac_to_8bit(static_cast<uint8_t>(v >> 8)),
            pc::dac_to_8bit(static_cast<uint8_t>(v))};
}

struct Header16Case {
    int mode;
    const char* name;
    // The maxima are the last column and line, one less than the size. bytes_per_line counts one
    // plane: 320 pixels at 8 to the byte give 40, not the 160 of all four planes.
    uint16_t x_max, y_max, h_res, v_res, bytes_per_line;
};

constexpr Header16Case HEADER_16_CASES[] = {
    {13, "SHIP13.PCX", 319, 199, 320, 200, 40},
    {14, "SHIP14.PCX", 639, 199, 640, 200, 80},
    {16, "SHIP16.PCX", 639, 349, 640, 350, 80},
};

TEST(SamplesTest, SixteenColourPicturesCarryTheHeaderOfTheirMode) {
    for (const auto& c : HEADER_16_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(samples::picture_16_name(c.mode), c.name);
        const auto h = header_of(sample(c.name));
        EXPECT_EQ(h.manufacturer, 0x0A);
        EXPECT_EQ(h.version, 5);
        EXPECT_EQ(h.encoding, 1);
        EXPECT_EQ(h.bits_per_pixel, 1);
        EXPECT_EQ(h.plane_count, 4);
        EXPECT_EQ(h.x_min, 0);
        EXPECT_EQ(h.y_min, 0);
        EXPECT_EQ(h.x_max, c.x_max);
        EXPECT_EQ(h.y_max, c.y_max);
        EXPECT_EQ(h.h_res, c.h_res);
        EXPECT_EQ(h.v_res, c.v_res);
        EXPECT_EQ(h.bytes_per_line, c.bytes_per_line);
        for (int colour = 0; colour < 16; ++colour) {
            const auto rgb = ega_rgb(colour);
            // The header palette has three bytes per colour, so colour 5 is compared at offsets 15
            // to 17.
            EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), h.header_palette.begin() + 3 * colour))
                << "palette entry " << colour;
        }
    }
}

TEST(SamplesTest, SixteenColourPicturesDecodeToTheDrawingWithEveryColour) {
    for (const auto& screen : samples::EGA_SCREENS) {
        SCOPED_TRACE(screen.mode);
        const auto canvas = samples::picture_16_colours(screen);
        // The canvas sets how many lines of what length expect_data_is_canvas decodes, so its own
        // size has to be right first.
        ASSERT_EQ(canvas.width(), screen.width);
        ASSERT_EQ(canvas.height(), screen.height);
        // Four planes of one bit each, in which case the check also demands that the file ends
        // with its last line.
        expect_data_is_canvas(sample(samples::picture_16_name(screen.mode)), canvas, 4, 1);
        EXPECT_EQ(colours_in(canvas).size(), 16u) << "every colour, so every plane, shows";
    }
}

TEST(SamplesTest, TwoColourPictureIsOnePlaneOf640By480) {
    const Bytes& file = sample(samples::PICTURE_17_NAME);
    const auto h = header_of(file);
    EXPECT_EQ(h.plane_count, 1);
    EXPECT_EQ(h.bits_per_pixel, 1);
    EXPECT_EQ(h.bytes_per_line, 80);
    EXPECT_EQ(h.x_max, 639);
    EXPECT_EQ(h.y_max, 479);
    const auto canvas = samples::picture_2_colours();
    expect_data_is_canvas(file, canvas, 1, 1);
    // Drawing and file were just found equal, so this shows that both values occur in the file as
    // well.
    EXPECT_EQ(colours_in(canvas), (std::set<uint8_t>{0, 1}));
}

// The bars along the bottom hold the 16 colours from black to white; dithered, a brighter
// colour lights at least as many pixels, and black and white stay solid.
TEST(SamplesTest, TwoColourPictureDithersTheBarsByBrightness) {
    const auto canvas = samples::picture_2_colours();
    std::vector<int> lit(16, 0);
    // With 640 pixels across, each bar is 40 wide. The width has to be a multiple of 16, or x /
    // bar_width could run past the 16 counters.
    const int bar_width = canvas.width() / 16;
    for (int y = canvas.height() - 32; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // A pixel is 0 or 1 here, so the sum counts the lit ones; a solid white bar reaches 40
            // * 32 = 1280.
            lit[x / bar_width] += canvas.at(x, y);
        }
    }
    EXPECT_EQ(lit[0], 0);
    EXPECT_EQ(lit[15], bar_width * 32);
    // Colour numbers do not run in order of brightness: 8 is darker than 7. So chosen pairs are
    // compared instead of neighbours along the row.
    EXPECT_LT(lit[8], lit[7]) << "dark grey is darker than light grey";
    EXPECT_LT(lit[1], lit[9]) << "blue is darker than light blue";
}

TEST(SamplesTest, TwoHundredFiftySixColourPictureDecodesWithEveryColour) {
    const Bytes& file = sample(samples::PICTURE_19_NAME);
    const auto h = header_of(file);
    EXPECT_EQ(h.plane_count, 1);
    EXPECT_EQ(h.bits_per_pixel, 8);
    EXPECT_EQ(h.bytes_per_line, 320);
    EXPECT_EQ(h.x_max, 319);
    EXPECT_EQ(h.y_max, 199);
    const auto canvas = samples::picture_256_colours();
    expect_data_is_canvas(file, canvas, 1, 8);
    // Every value a byte can take must occur, so a wrong entry anywhere in the colour table would
    // show in this picture.
    EXPECT_EQ(colours_in(canvas).size(), 256u);
}

// The palette file is 768 bytes of DAC values; the picture file ends with the same table
// in 8-bit levels behind its marker byte, for programs that look for it there.
TEST(SamplesTest, PaletteFileHoldsTheColourRegistersOfThePicture) {
    const Bytes& palette = sample(samples::PALETTE_19_NAME);
    ASSERT_EQ(palette.size(), 768u);
    // The VGA colour registers take six bits per component, hence the limit of 63.
    EXPECT_TRUE(std::all_of(palette.begin(), palette.end(), [](uint8_t v) { return v <= 63; }));
    for (int colour = 0; colour < 16; ++colour) {
        const uint32_t v = pc::EGA_COLOURS[colour];
        EXPECT_EQ(palette[3 * colour], v >> 16 & 0x3F) << colour;
        EXPECT_EQ(palette[3 * colour + 1], v >> 8 & 0x3F) << colour;
        EXPECT_EQ(palette[3 * colour + 2], v & 0x3F) << colour;
    }
    // Skips the first 16 colours, 16 * 3 = 48 bytes, which were compared one by one above.
    EXPECT_GT(std::set<uint8_t>(palette.begin() + 48, palette.end()).size(), 40u)
        << "the greys and ramps spread over many levels";
    const Bytes& picture = sample(samples::PICTURE_19_NAME);
    // last() needs at least as many bytes as it is asked for, so the size is checked before the
    // tail is taken.
    ASSERT_GT(picture.size(), 769u);
    // One marker byte and 256 * 3 = 768 bytes of colours.
    const auto tail = std::span(picture).last(769);
    EXPECT_EQ(tail[0], 0x0C);
    for (std::size_t i = 0; i < 768; ++i) {
        ASSERT_EQ(tail[1 + i], pc::dac_to_8bit(palette[i])) << i;
    }
    // Decoding stops after 200 full lines, so `consumed` is the length of the picture data alone.
    // Stray bytes between the data and the table would break the equality below.
    const Decoded decoded = decode(picture, 320, 200, pcx::RunPastEnd::carry);
    EXPECT_EQ(decoded.consumed, picture.size() - pcx::HEADER_SIZE - 769) << "data, then the table";
}

uint8_t cga_pixel(std::span<const uint8_t> image, int x, int y) {
    // Even lines lie in the bank at 0 and odd ones in the bank at 8192, 80 bytes each. Pixel (5,
    // 3) is on line offset 8192 + 80 = 8272, in byte 8273, and is shifted down by 4, as the
    // leftmost pixel has the top two bits.
    const std::size_t line = (y % 2) * 8192 + (y / 2) * 80;
    return static_cast<uint8_t>(image[line + x / 4] >> (6 - 2 * (x % 4)) & 3);
}

TEST(SamplesTest, CgaScreenDumpIsAHeaderAndTheInterleavedScreenMemory) {
    const Bytes& dump = sample(samples::CGA_DUMP_NAME);
    // Seven header bytes and the 16384 bytes of two banks.
    ASSERT_EQ(dump.size(), 16391u);
    EXPECT_EQ(Bytes(dump.begin(), dump.begin() + 7),
              (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
    const auto image = std::span(dump).subspan(7);
    const auto canvas = samples::picture_4_colours();
    ASSERT_EQ(canvas.width(), 320);
    ASSERT_EQ(canvas.height(), 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(cga_pixel(image, x, y), canvas.at(x, y)) << x << "," << y;
        }
    }
    // A bank's 100 lines take 8000 of its 8192 bytes. These offsets are the first and last byte of
    // the unused stretch in either bank.
    for (std::size_t gap : {8000u, 8191u, 16192u, 16383u}) {
        EXPECT_EQ(image[gap], 0) << "the bytes after each bank's lines, offset " << gap;
    }
    EXPECT_EQ(colours_in(canvas), (std::set<uint8_t>{0, 1, 2, 3}));
}

// Unpacks as the converter does: pairs from offset 2, a count of 0 or an offset past 16192
// ends, a count of 255 gives `value` zeros. Checks on the way that each pair is read whole.
Bytes unpack(const Bytes& packed, bool& ended_by_zero_count) {
    Bytes image;
    std::size_t at = 2;
    ended_by_zero_count = false;
    while (at <= 16192 && at < packed.size()) {
        if (packed[at] == 0) {
            // Tells the caller that the ending count was met, as opposed to the loop running into
            // the offset limit or the end of the data.
            ended_by_zero_count = true;
            break;
        }
        EXPECT_LT(at + 1, packed.size()) << "a pair cut short";
        const uint8_t count = packed[at], value = packed[at + 1];
        EXPECT_FALSE(count == 255 && value == 0) << "a pair that gives nothing, at " << at;
        // The pair 3, 7 gives 7, 7, 7 and the pair 255, 200 gives 200 zeros. As 255 is taken for
        // zeros, a run of another value has at most 254 bytes per pair.
        image.insert(image.end(), count == 255 ? value : count, count == 255 ? 0 : value);
        at += 2;
    }
    return image;
}

TEST(SamplesTest, PackedCgaPictureUnpacksToTheSameScreenMemory) {
    const Bytes& packed = sample(samples::CGA_PACKED_NAME);
    ASSERT_GE(packed.size(), 3u);
    EXPECT_EQ(packed[0], 'p');
    EXPECT_EQ(packed[1], 'q');
    EXPECT_EQ(packed.size() % 2, 1u) << "\"pq\", whole pairs, the ending count";
    // The ending count is the last byte, at offset size - 1, and the converter looks no further
    // than offset 16192, so 16193 bytes is the most that works.
    EXPECT_LE(packed.size(), 16193u) << "every pair begins where the converter still reads";
    bool ended = false;
    const Bytes image = unpack(packed, ended);
    EXPECT_TRUE(ended);
    const Bytes& dump = sample(samples::CGA_DUMP_NAME);
    // Compares the unused bytes at the end of each bank too, so the packed form has to give all
    // 16384 bytes.
    EXPECT_EQ(image, Bytes(dump.begin() + 7, dump.end()));
}

struct FontCase {
    const char* name;
    int (*rom_code)(int glyph); // the ROM character each glyph is drawn from
};

// Glyphs 0-95 are ROM characters 32-127 in the first font and 160-255 in the second. In the third,
// glyphs 0-31 are 0-31, glyphs 32-63 are 128-159, and the last 32 are blank.
constexpr FontCase FONT_CASES[] = {
    {"LATIN.PIF", [](int g) { return 32 + g; }},
    {"GREEK.PIF", [](int g) { return 160 + g; }},
    {"BOX.PIF", [](int g) { return g < 32   ? g
                                   : g < 64 ? 96 + g
                                            : samples::PIF_BLANK_GLYPH; }},
};

constexpr std::size_t RECORD = 17; // a width byte and 16 rows of one byte

void expect_record(std::span<const uint8_t> record, int rom_code) {
    EXPECT_EQ(record[0], 8) << "the glyph's width";
    // Compared while the code is still an int. The lookup below casts to a byte, and a blank must
    // not get that far.
    if (rom_code == samples::PIF_BLANK_GLYPH) {
        EXPECT_TRUE(std::all_of(record.begin() + 1, record.end(), [](uint8_t b) { return b == 0; }))
            << "a blank glyph";
        return;
    }
    const auto rows = test::fonts().glyph(16, static_cast<uint8_t>(rom_code));
    // std::equal takes its length from `rows`, so the record has to hold at least as many bytes
    // behind its width byte.
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), record.begin() + 1))
        << "ROM character " << rom_code;
}

TEST(SamplesTest, FontsAre96CharacterFontsOfTheRomGlyphs) {
    for (const auto& c : FONT_CASES) {
        SCOPED_TRACE(c.name);
        const Bytes& font = sample(c.name);
        // 32 + 96 * 17 = 1664 bytes, which also makes every subspan below fit.
        ASSERT_EQ(font.size(), 32 + 96 * RECORD);
        EXPECT_EQ(font[2], 8) << "cell width";
        EXPECT_EQ(font[3], 16) << "cell height";
        EXPECT_EQ(font[4], 1) << "bytes per row";
        EXPECT_EQ(font[5], 16) << "rows per character";
        EXPECT_EQ(font[6], 0xFF) << "a 96-character font";
        for (int g = 0; g < 96; ++g) {
            // Records follow the 32 header bytes without gaps, so glyph 1 begins at offset 49.
            expect_record(std::span(font).subspan(32 + g * RECORD, RECORD), c.rom_code(g));
        }
    }
}

// Joined in the joiner's order (0-31 and 128-159 from the third font's first 64 glyphs, 32-127
// from the first, 160-255 from the second), the samples are the ROM's whole font: each
// character its own glyph.
TEST(SamplesTest, FontJoinerJoinsTheSampleFontsIntoTheWholeRomFont) {
    test::TempDir dir;
    ASSERT_TRUE(samples::write_sample_files(dir.path(), all_files()).ok());
    // The program runs inside the folder with the samples and gets the names without their
    // extension.
    const auto run =
        test::run_executable(KERNWELD_EXE, {"LATIN", "GREEK", "BOX", "JOINED"}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("JOINED.PIF created as 256-character font."), std::string::npos)
        << run.out;
    const std::string joined = test::read_file(dir / "JOINED.PIF");
    // 32 + 256 * 17 = 4384. The loop below indexes up to that end, so a short file must stop the
    // test here.
    ASSERT_EQ(joined.size(), 32 + 256 * RECORD);
    EXPECT_EQ(static_cast<uint8_t>(joined[6]), 0x45);
    const Bytes bytes(joined.begin(), joined.end());
    for (int character = 0; character < 256; ++character) {
        SCOPED_TRACE(character);
        // In the joined font the position is the character code, so no mapping is needed.
        expect_record(std::span(bytes).subspan(32 + character * RECORD, RECORD), character);
    }
}

TEST(SamplesTest, WrittenFolderHoldsEverySampleUnderItsDosName) {
    test::TempDir dir;
    // The test does not create the subfolder, so the writing has to.
    ASSERT_TRUE(samples::write_sample_files(dir.path() / "samples", all_files()).ok());
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "samples")) {
        const std::string name = entry.path().filename().string();
        names.insert(name);
        const auto dot = name.find('.');
        // At most 8 characters before the first dot and 3 after it, as in SPACEPQ.CGA with 7 and
        // 3. A second dot would count towards the extension.
        EXPECT_TRUE(dot != std::string::npos && dot <= 8 && name.size() - dot - 1 <= 3) << name;
        EXPECT_EQ(test::read_file(entry.path()),
                  std::string(sample(name).begin(), sample(name).end()));
    }
    // Comparing whole sets catches a missing file as well as an extra one, whatever order the
    // folder is listed in.
    EXPECT_EQ(names, (std::set<std::string>{"SHIP13.PCX", "SHIP14.PCX", "SHIP16.PCX", "SHIP17.PCX",
                                            "SHIP19.PCX", "SHIP19.P13", "SPACE.CGA", "SPACEPQ.CGA",
                                            "LATIN.PIF", "GREEK.PIF", "BOX.PIF"}));
}

// A binary PPM: its size and RGB bytes.
struct Ppm {
    int width = 0, height = 0;
    Bytes rgb;
};

// Any other format gives an empty Ppm of size 0 x 0, which then fails the caller's size checks.
Ppm parse_ppm(const std::string& text) {
    std::istringstream in(text);
    std::string magic;
    int max = 0;
    Ppm ppm;
    in >> magic >> ppm.width >> ppm.height >> max;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would
    // swallow pixel bytes that happen to look like blanks.
    in.get();
    if (magic != "P6" || max != 255) {
        return {};
    }
    // The stream's position is now the offset of the first pixel byte in `text`.
    const auto start = static_cast<std::size_t>(in.tellg());
    ppm.rgb.assign(text.begin() + static_cast<std::ptrdiff_t>(start), text.end());
    return ppm;
}

struct ReadByOthersCase {
    std::string name;
    samples::Canvas canvas;
    // Indexed with the canvas's pixel values, so it needs an entry for each colour the drawing
    // uses.
    std::vector<std::array<uint8_t, 3>> colours; // the RGB of each colour number
};

std::vector<ReadByOthersCase> read_by_others_cases() {
    std::vector<ReadByOthersCase> cases;
    std::vector<std::array<uint8_t, 3>> ega;
    for (int c = 0; c < 16; ++c) {
        ega.push_back(ega_rgb(c));
    }
    for (const auto& screen : samples::EGA_SCREENS) {
        cases.push_back(
            {samples::picture_16_name(screen.mode), samples::picture_16_colours(screen), ega});
    }
    std::vector<std::array<uint8_t, 3>> vga;
    const auto palette = samples::palette_256();
    for (int c = 0; c < 256; ++c) {
        vga.push_back({pc::dac_to_8bit(palette[3 * c]), pc::dac_to_8bit(palette[3 * c + 1]),
                       pc::dac_to_8bit(palette[3 * c + 2])});
    }
    cases.push_back({samples::PICTURE_19_NAME, samples::picture_256_colours(), vga});
    // This picture has only the pixel values 0 and 1, expected to come out as black and white.
    cases.push_back(
        {samples::PICTURE_17_NAME, samples::picture_2_colours(), {{0, 0, 0}, {255, 255, 255}}});
    return cases;
}

TEST(SamplesTest, NetpbmReadsThePicturesAsDrawn) {
    const auto converter = test::find_tool(test::netpbm_tool("pcxtoppm"));
    if (!converter) {
        // The converter is an outside program, so where it isn't installed the test is skipped,
        // not failed.
        GTEST_SKIP() << test::missing_tool(test::netpbm_tool("pcxtoppm"));
    }
    test::TempDir dir;
    ASSERT_TRUE(samples::write_sample_files(dir.path(), all_files()).ok());
    for (const auto& c : read_by_others_cases()) {
        SCOPED_TRACE(c.name);
        // The picture is named relative to the folder the program runs in, and the PPM comes back
        // on its standard output.
        const auto run = test::run_executable(*converter, {c.name}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const Ppm ppm = parse_ppm(run.out);
        ASSERT_EQ(ppm.width, c.canvas.width());
        ASSERT_EQ(ppm.height, c.canvas.height());
        // Guards the indexing below, which reads three bytes for each pixel.
        ASSERT_EQ(ppm.rgb.size(), 3u * ppm.width * ppm.height);
        for (int y = 0; y < ppm.height; ++y) {
            for (int x = 0; x < ppm.width; ++x) {
                const auto& rgb = c.colours[c.canvas.at(x, y)];
                // In a picture 320 wide, pixel (2, 1) starts at 3 * (320 + 2) = 966.
                const std::size_t at = 3 * (static_cast<std::size_t>(y) * ppm.width + x);
                ASSERT_TRUE(std::equal(rgb.begin(), rgb.end(), ppm.rgb.begin() + at))
                    << x << "," << y;
            }
        }
    }
}

} // namespace
