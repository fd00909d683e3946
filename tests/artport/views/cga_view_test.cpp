// artport's picture of a CGA file is the converter's screen: for the sample dump and packed
// picture and for files that are short, long or odd, imgconv's first display of the file in
// each output mode is shot headless and artport's PNG of it must be the same picture.
#include <gtest/gtest.h>

#include <map>

#include "samples/sample_set.h"
#include "tests/artport/artport_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using artport_test::palette_of;

Bytes sample(const std::string& name) {
    for (const auto& file : samples::sample_files(test::fonts())) {
        if (file.name == name) {
            return file.bytes;
        }
    }
    ADD_FAILURE() << "no sample " << name;
    return {};
}

Bytes first(const Bytes& file, std::size_t size) {
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

Bytes pairs(std::initializer_list<std::pair<int, std::pair<uint8_t, uint8_t>>> runs) {
    Bytes file{'p', 'q'};
    for (const auto& [times, pair] : runs) {
        for (int i = 0; i < times; ++i) {
            file.insert(file.end(), {pair.first, pair.second});
        }
    }
    return file;
}

struct CgaFile {
    const char* label;
    Bytes bytes;
};

std::vector<CgaFile> cga_files() {
    const Bytes dump = sample("SPACE.CGA");
    const Bytes packed = sample("SPACEPQ.CGA");
    Bytes long_dump = dump;
    for (int i = 0; i < 4000; ++i) {
        long_dump.push_back(static_cast<uint8_t>(i * 31));
    }
    return {
        {"sample_dump", dump},
        {"sample_packed", packed},
        {"dump_cut_short", first(dump, 9000)},
        {"packed_cut_short", first(packed, packed.size() / 3)},
        {"dump_longer_than_read", long_dump},
        // 25,400 bytes of 5Ah, then more pairs: only the first 17,000 are held.
        {"packed_past_the_buffer", pairs({{100, {254, 0x5A}}, {50, {7, 0xE4}}})},
        // (255, 0) pairs up to offset 16,192, whose pair is the last read.
        {"pairs_beyond_the_last_read", pairs({{8095, {255, 0}}, {1, {80, 0x1B}}, {5, {80, 0xFF}}})},
        {"p_alone", {'p'}},
        {"pq_alone", {'p', 'q'}},
        {"header_only", first(dump, 7)},
    };
}

struct CgaCase {
    CgaFile file;
    int mode;
};

void PrintTo(const CgaCase& c, std::ostream* os) {
    *os << c.file.label << " in mode " << c.mode;
}

std::vector<CgaCase> cga_cases() {
    std::vector<CgaCase> cases;
    for (const CgaFile& file : cga_files()) {
        for (const int mode : {13, 14, 16}) {
            cases.push_back({file, mode});
        }
    }
    return cases;
}

class CgaShot : public testing::TestWithParam<CgaCase> {};

TEST_P(CgaShot, ArtportShowsWhatTheConverterShows) {
    const CgaCase& c = GetParam();
    test::TempDir dir;
    test::write_file(dir / "PIC.CGA", c.file.bytes);
    const std::string keys =
        "i \"PIC.CGA\" Enter m \"" + std::to_string(c.mode) + "\" Enter d shot shot.png Space q";
    const auto run = test::run_executable(IMGCONV_EXE, {"--headless", "--keys", keys}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const test::ReadPng shot = test::read_png((dir / "shot.png").string());
    ASSERT_TRUE(shot.ok);
    const auto made = test::run_executable(
        ARTPORT_EXE, {"png", "PIC.CGA", "ours.png", "--mode", std::to_string(c.mode)}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    const test::ReadPng ours = test::read_png((dir / "ours.png").string());
    ASSERT_EQ(ours.width, shot.width);
    ASSERT_EQ(ours.height, shot.height);
    EXPECT_TRUE(ours.pixels == shot.pixels);
    EXPECT_TRUE(palette_of(ours) == palette_of(shot));
}

INSTANTIATE_TEST_SUITE_P(Table, CgaShot, testing::ValuesIn(cga_cases()), [](const auto& row) {
    return std::string(row.param.file.label) + "_mode_" + std::to_string(row.param.mode);
});

} // namespace
