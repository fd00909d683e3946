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
template <typename Row>
auto operator<<(std::ostream& os, const Row& row) -> decltype(row.label, os) {
    return os << row.label;
}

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

TEST_P(PutPcxRun, WritesTheRunsCode) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(converter::put_pcx_run(GetParam().byte, GetParam().count, stream), 0);
    Bytes written(std::ftell(stream));
    std::rewind(stream);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), stream), written.size());
    std::fclose(stream);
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
    test::label_of<RunRow>);

TEST(PutPcxRun, GivesMinusOneWhenAByteCannotBeWritten) {
    test::TempDir dir;
    test::write_file(dir / "r", std::string("x"));
    std::FILE* stream = std::fopen((dir / "r").c_str(), "rb"); // writes fail at once
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(converter::put_pcx_run(0x41, 1, stream), -1);
    EXPECT_EQ(converter::put_pcx_run(0x41, 5, stream), -1);
    std::fclose(stream);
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
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(converter::write_pcx_header(stream, lines));
        Bytes written(128);
        std::rewind(stream);
        ASSERT_EQ(std::fread(written.data(), 1, 129, stream), 128u);
        std::fclose(stream);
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
                         test::label_of<BlackRow>);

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
                         test::label_of<BlackRow>);

TEST(WritePcxFile, AnUnsetNameCreatesNothing) {
    Writer w(14);
    w.app.output_name = converter::NameBuffer{' '};
    EXPECT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::not_created);
    w.app.output_name = converter::NameBuffer{};
    EXPECT_EQ(converter::write_pcx_file(w.app), converter::PcxWrite::not_created);
    EXPECT_TRUE(fs::is_empty(w.dir.path()));
}

// A picture of 2,528 bytes fits the stream's buffer, so its write fails only at the close;
// one of 4,328 bytes fails while the lines are written.
TEST(WritePcxFile, AFailedWriteRemovesTheIncompleteFile) {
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
        EXPECT_FALSE(fs::exists(fs::symlink_status(w.dir / "out.pcx")));
        EXPECT_TRUE(fs::exists("/dev/full"));
    }
}

} // namespace
