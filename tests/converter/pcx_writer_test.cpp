// The PCX writer: the code of single runs, every header byte, the all-black file, the lines
// read back from video memory in every mode and decoded again, and the files that cannot be
// made or written.
#include "converter/pcx_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "converter/answers.h"
#include "converter/converter.h"
#include "converter/screen_primitives.h"
#include "pc/bios.h"
#include "pcx/run_length.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A failing row of a table is named by its label.
using test::operator<<;

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes repeat(const Bytes& part, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// --- Single runs ---------------------------------------------------------------------------

struct RunRow {
    std::string label;
    uint8_t byte;
    size_t count;
    Bytes code;
};

class PutPcxRun : public testing::TestWithParam<RunRow> {};

// What `write` puts into a file through the file layer's writer.
template <typename Write> Bytes written_by(Write write) {
    const test::TempDir dir;
    const std::string name = (dir / "out").string();
    auto stream = files::FileWriter::create(name);
    EXPECT_TRUE(stream);
    write(stream.value());
    EXPECT_TRUE(stream.value().commit());
    return bytes_of(test::read_file(name));
}

TEST_P(PutPcxRun, WritesTheRunsCode) {
    const RunRow& row = GetParam();
    const Bytes written = written_by([&row](files::FileWriter& stream) {
        EXPECT_EQ(converter::put_pcx_run(row.byte, row.count, stream), 0);
    });
    EXPECT_EQ(written, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PutPcxRun,
    testing::Values(
        RunRow{"CountZero", 0x41, 0, {}}, RunRow{"LoneByte", 0x41, 1, {0x41}},
        RunRow{"LoneBFh", 0xBF, 1, {0xBF}}, RunRow{"LoneC0h", 0xC0, 1, {0xC1, 0xC0}},
        RunRow{"LoneFFh", 0xFF, 1, {0xC1, 0xFF}}, RunRow{"Two", 0x41, 2, {0xC2, 0x41}},
        RunRow{"Sixty3", 0x41, 63, {0xFF, 0x41}}, RunRow{"Sixty4", 0x41, 64, {0xFF, 0x41, 0x41}},
        RunRow{"Sixty4OfC5h", 0xC5, 64, {0xFF, 0xC5, 0xC1, 0xC5}},
        RunRow{"Sixty5", 0x00, 65, {0xFF, 0x00, 0xC2, 0x00}},
        RunRow{"Twice63", 0x41, 126, {0xFF, 0x41, 0xFF, 0x41}},
        RunRow{"WholeLine", 0x00, 320, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC5, 0}}),
    test::CaseName());

// The writer hands its buffer to the system as it fills: a device that takes nothing fails a
// run within the buffer's size, and every run after it.
TEST(PutPcxRun, GivesMinusOneWhenAByteCannotBeWritten) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no device that is always full";
    }
    auto stream = files::FileWriter::create("/dev/full");
    ASSERT_TRUE(stream);
    int runs = 0;
    while (converter::put_pcx_run(0x41, 5, stream.value()) == 0 && runs < 1'000'000) {
        ++runs;
    }
    EXPECT_LT(runs, 64 * 1024);
    EXPECT_EQ(converter::put_pcx_run(0x41, 1, stream.value()), -1);
}

// --- The header ----------------------------------------------------------------------------

Bytes expected_header(int lines) {
    Bytes h(128, 0);
    h[0] = 0x0A; // manufacturer
    h[1] = 5;    // version
    h[2] = 1;    // run-length code
    h[3] = 1;    // bits per pixel
    h[8] = 0x7F; // x_max 639
    h[9] = 0x02;
    h[10] = static_cast<uint8_t>((lines - 1) & 0xFF);
    h[11] = static_cast<uint8_t>((lines - 1) >> 8);
    h[12] = 0x80; // h_res 640
    h[13] = 0x02;
    h[14] = 0x5E; // v_res 350
    h[15] = 0x01;
    const uint8_t palette[48] = {0,   0,  0,  0,   0,  170, 0,   170, 0,  0,   170, 170,
                                 170, 0,  0,  170, 0,  170, 170, 170, 0,  170, 170, 170,
                                 85,  85, 85, 85,  85, 255, 85,  255, 85, 85,  255, 255,
                                 255, 85, 85, 255, 85, 255, 255, 255, 85, 255, 255, 255};
    std::copy(std::begin(palette), std::end(palette), h.begin() + 16);
    h[65] = 4;  // planes
    h[66] = 80; // bytes per plane line
    h[71] = 94; // 350, low byte first
    h[72] = 1;
    return h;
}

TEST(WritePcxHeader, WritesEveryByteOfTheHeader) {
    for (const int16_t lines : {int16_t{200}, int16_t{350}}) {
        const Bytes written = written_by([lines](files::FileWriter& stream) {
            EXPECT_TRUE(converter::write_pcx_header(stream, lines));
        });
        EXPECT_EQ(written, expected_header(lines)) << lines << " lines";
    }
}

// --- Whole files ---------------------------------------------------------------------------

// A writer on a test machine whose screen is in the mode given, writing out.pcx in a folder
// of its own.
struct Writer {
    explicit Writer(int16_t mode) : in(dir.path()), app(tm.pc) {
        app.output_mode = mode;
        converter::set_display_mode(app, mode);
        converter::set_name(app.output_name, "out.pcx");
    }
    Bytes file() const { return bytes_of(test::read_file(dir / "out.pcx")); }

    test::TempDir dir;
    test::CurrentFolder in;
    test::TestMachine tm;
    converter::Converter app;
};

struct BlackRow {
    std::string label;
    int16_t mode;
    int lines;
};

class AllBlackPicture : public testing::TestWithParam<BlackRow> {};

TEST_P(AllBlackPicture, IsTheHeaderAndTwelveBytesALine) {
    Writer w(GetParam().mode);
    test::write_file(w.dir / "out.pcx", Bytes(10000, 0x77)); // replaced
    const int free_descriptor = test::lowest_free_descriptor();
    ASSERT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::written);
    EXPECT_EQ(test::lowest_free_descriptor(), free_descriptor) << "the file is closed";
    const Bytes line = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xC5, 0};
    Bytes want = expected_header(GetParam().lines);
    const Bytes lines = repeat(line, GetParam().lines);
    want.insert(want.end(), lines.begin(), lines.end());
    EXPECT_EQ(w.file().size(), 128u + 12u * GetParam().lines);
    EXPECT_EQ(w.file(), want);
}

INSTANTIATE_TEST_SUITE_P(Modes, AllBlackPicture,
                         testing::Values(BlackRow{"Mode13", 13, 200},
                                         BlackRow{"Mode14TwoThousand528Bytes", 14, 200},
                                         BlackRow{"Mode16", 16, 350}),
                         test::CaseName());

// The file's picture data decoded line by line; a run that went past the end of its line
// would come out differently when it is dropped and when it is carried on.
std::vector<Bytes> decode_lines(const Bytes& data, pcx::RunPastEnd past_end, size_t& used) {
    pcx::RunLengthDecoder decoder(past_end);
    std::vector<Bytes> lines;
    used = 0;
    while (used < data.size()) {
        Bytes line(320);
        size_t filled = 0;
        while (filled < line.size() && used < data.size()) {
            const auto step =
                decoder.decode(std::span(data).subspan(used), std::span(line).subspan(filled));
            used += step.consumed;
            filled += step.produced;
        }
        lines.push_back(line);
    }
    return lines;
}

class ReadBack : public testing::TestWithParam<BlackRow> {};

// Every byte of every plane from video offset 0 on, 80 bytes a line in every mode (in mode
// 13 two screen lines side by side).
TEST_P(ReadBack, FileLinesHoldTheFourPlanesOfVideoMemory) {
    Writer w(GetParam().mode);
    // Each plane line starts and ends with a run of C3h, so a run could go on from a plane
    // into the next and from one line into the next; in between, every third line is black.
    auto plane_byte = [](int p, int i) {
        const int middle = (i / 80) % 3 == 0 ? 0 : (i * 7 + p * 91) % 256;
        return static_cast<uint8_t>(i % 80 < 10 || i % 80 > 60 ? 0xC3 : middle);
    };
    for (int p = 0; p < 4; ++p) {
        w.tm.pc.video.port_out(pc::SEQ_INDEX_PORT, pc::SEQ_MAP_MASK);
        w.tm.pc.video.port_out(pc::SEQ_DATA_PORT, static_cast<uint8_t>(1 << p));
        for (int i = 0; i < 28000 + 80; ++i) {
            w.tm.pc.video.cpu_write(static_cast<uint16_t>(i), plane_byte(p, i));
        }
    }
    ASSERT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::written);
    const Bytes file = w.file();
    ASSERT_EQ(Bytes(file.begin(), file.begin() + 128), expected_header(GetParam().lines));
    const Bytes data(file.begin() + 128, file.end());
    size_t used_dropping = 0, used_carrying = 0;
    const auto lines = decode_lines(data, pcx::RunPastEnd::drop, used_dropping);
    EXPECT_EQ(decode_lines(data, pcx::RunPastEnd::carry, used_carrying), lines);
    ASSERT_EQ(lines.size(), static_cast<size_t>(GetParam().lines));
    for (int y = 0; y < GetParam().lines; ++y) {
        for (int p = 0; p < 4; ++p) {
            for (int b = 0; b < 80; ++b) {
                ASSERT_EQ(lines[y][p * 80 + b], plane_byte(p, y * 80 + b))
                    << "line " << y << ", plane " << p << ", byte " << b;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadBack,
                         testing::Values(BlackRow{"Mode13", 13, 200}, BlackRow{"Mode14", 14, 200},
                                         BlackRow{"Mode16", 16, 350}),
                         test::CaseName());

TEST(WritePcxFile, AnUnsetNameCreatesNothing) {
    Writer w(14);
    w.app.output_name = converter::NameField{' '};
    EXPECT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::not_created);
    w.app.output_name = converter::NameField{};
    EXPECT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::not_created);
    EXPECT_TRUE(fs::is_empty(w.dir.path()));
}

// A picture fits the writer's buffer, so its write fails only when it is complete; the link to
// the device stays as it was.
TEST(WritePcxFile, AFailedWriteLeavesTheFilesAsTheyWere) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no device that is always full";
    }
    for (const int16_t mode : {int16_t{14}, int16_t{16}}) {
        Writer w(mode);
        fs::create_symlink("/dev/full", w.dir / "out.pcx");
        const int free_descriptor = test::lowest_free_descriptor();
        EXPECT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::write_failed)
            << "mode " << mode;
        EXPECT_EQ(test::lowest_free_descriptor(), free_descriptor) << "the file is closed";
        EXPECT_EQ(fs::read_symlink(w.dir / "out.pcx"), "/dev/full");
        EXPECT_EQ(std::distance(fs::directory_iterator(w.dir.path()), fs::directory_iterator()), 1);
    }
}

} // namespace
