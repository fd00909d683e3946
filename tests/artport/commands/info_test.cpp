// The picture doctor over a table of damaged files: each anomaly named on a line of its own
// with the value found and what the program expects, and the exit status 0, 1 or 2.
#include <gtest/gtest.h>

#include <map>

#include "samples/sample_set.h"
#include "support/pcx_fixture.h"
#include "tests/artport/artport_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Rebuilt on each call, so a caller may damage its copy without touching another test. The map is
// keyed by file name, and if two samples shared a name the later one would replace the earlier.
std::map<std::string, Bytes> sample_set() {
    std::map<std::string, Bytes> files;
    for (const auto& file : samples::sample_files(test::fonts())) {
        files[file.name] = file.bytes;
    }
    return files;
}

// `size` must not be greater than the file's length: the end iterator is computed from it without
// a check.
Bytes first(const Bytes& file, std::size_t size) {
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

// The file with `extra` bytes of 0 after its end.
Bytes longer(Bytes file, std::size_t extra) {
    file.resize(file.size() + extra, 0);
    return file;
}

// One row of the table: the name the file is written under, its content, and what `info` has to
// say of it. The name matters as much as the bytes, since a picture's palette file is looked for
// under the picture's own stem.
struct DamagedFile {
    std::string name;
    Bytes bytes;
    std::vector<std::string> anomalies; // a piece of each anomaly line expected
};

std::vector<DamagedFile> damaged_files() {
    // Not const, because operator[] is used below. That operator would quietly add an empty file
    // for a misspelt name. The references taken next stay valid, as a std::map does not move its
    // elements.
    auto s = sample_set();
    const Bytes& ship16 = s["SHIP16.PCX"];
    const Bytes& ship17 = s["SHIP17.PCX"];
    Bytes other_end_palette = s["SHIP19.PCX"];
    // The palette is the last 768 bytes, three to a colour, so offset 15 = 5 x 3 falls in colour
    // 5, the one the expected line names. The subtraction needs a sample of at least 768 bytes.
    other_end_palette[other_end_palette.size() - 768 + 15] = 200; // colour 5's blue
    Bytes font = s["LATIN.PIF"];
    // Most rows change one property of a sound sample. The expected numbers follow from the
    // layout: 640 pixels at 8 to a byte need 80 bytes; header colour 3 starts at byte 16 + 3 x 3 =
    // 25; a font cut to 1000 bytes has 968 after its 32-byte header, which is 56 whole glyphs of
    // 17. ALONE19.PCX is an unchanged picture whose only trouble is that no palette bears its
    // stem.
    return {
        {"SHORT.PCX", first(ship16, 100), {"100 bytes, shorter than the 128-byte header"}},
        {"OTHER.PCX",
         artport_test::with_u16(artport_test::with_u16(ship16, 12, 700), 14, 300),
         {"h_res x v_res 700 x 300: mode 16 expects 640 x 350"}},
        {"PLANES.PCX", artport_test::with_byte(ship16, 65, 3), {"bits_per_pixel 1 in 3 planes"}},
        {"ODD.PCX", artport_test::with_u16(ship16, 66, 81), {"bytes_per_line 81 is odd"}},
        {"NARROW.PCX",
         artport_test::with_u16(ship16, 66, 40),
         {"bytes_per_line 40 is short: 640 pixels need 80"}},
        {"CUT.PCX", first(ship16, 5000), {"the run-length data ends after "}},
        {"COLOURS.PCX",
         artport_test::with_byte(ship16, 16 + 3 * 3, 200),
         {"header_palette colour 3 is 200 170 170: mode 16 shows colour 3 as 0 170 170"}},
        {"LINES17.PCX",
         artport_test::with_u16(ship17, 66, 82),
         {"bytes_per_line 82: mode 17 takes lines of 80 bytes"}},
        {"ALONE19.PCX", s["SHIP19.PCX"], {"no palette file ALONE19.p13 of 768 bytes"}},
        {"SHIP19.PCX",
         other_end_palette,
         {"the palette at the end of the file differs from SHIP19.p13 in 1 of its 256 colours "
          "(colour 5 is"}},
        {"HALF.spe", Bytes(1024, 0), {"1024 bytes: a .spe sprite file is 2048 bytes"}},
        {"SHORT.p13", Bytes(700, 0), {"700 bytes, shorter than the 768"}},
        {"BRIGHT.p13",
         artport_test::with_byte(Bytes(768, 0), 17, 200),
         {"values above 63: an 8-bit palette? the sprite cutter keeps only the low 6 bits\n"}},
        {"SHORT.CGA", first(s["SPACE.CGA"], 9000), {"the screen image is 8993 bytes"}},
        {"MARK.PIF", artport_test::with_byte(font, 6, 0x12), {"marker 18 in byte 6"}},
        {"CUT.PIF",
         first(font, 1000),
         {"holds 56 of its 96 glyphs", "1000 bytes is neither 32 + 96 x 17 (1664) nor 32 + 256 x "
                                       "17 (4384)"}},
        {"LONG.PIF", longer(font, 3), {"1667 bytes is neither 32 + 96 x 17 (1664)"}},
        {"TINY.PIF", first(font, 20), {"shorter than its 32-byte header"}},
    };
}

TEST(ArtportInfo, NamesEveryAnomalyOfEachDamagedFile) {
    test::TempDir dir;
    const auto s = sample_set();
    // Written with the extension in lower case, as the expected messages spell it. Without this
    // file the SHIP19.PCX row would have no palette to differ from.
    test::write_file(dir / "SHIP19.p13", s.at("SHIP19.P13"));
    for (const DamagedFile& file : damaged_files()) {
        test::write_file(dir / file.name, file.bytes);
        const auto info = artport_test::artport_here(dir.path(), {"info", file.name});
        EXPECT_EQ(info.status, 1) << file.name << "\n" << info.out;
        for (const std::string& piece : file.anomalies) {
            // The piece must follow the "anomaly: " prefix directly, so it has to be the start of
            // an anomaly's text and not a fragment from its middle. Further anomalies in the same
            // report do not fail the test.
            EXPECT_NE(info.out.find("  anomaly: " + piece), std::string::npos)
                << file.name << " should report \"" << piece << "\":\n"
                << info.out;
        }
    }
}

TEST(ArtportInfo, SoundFilesHaveNothingWrong) {
    test::TempDir dir;
    // The whole set goes into one folder, so that SHIP19.PCX has its palette beside it. The
    // palette keeps its sample name here, with the extension in upper case, and the picture must
    // still come out without an anomaly.
    for (const auto& [name, bytes] : sample_set()) {
        test::write_file(dir / name, bytes);
    }
    const auto info = artport_test::artport_here(
        dir.path(), {"info", "SHIP13.PCX", "SHIP14.PCX", "SHIP16.PCX", "SHIP17.PCX", "SHIP19.PCX",
                     "SHIP19.P13", "SPACE.CGA", "SPACEPQ.CGA", "LATIN.PIF"});
    EXPECT_EQ(info.status, 0) << info.out;
    // One run reports on all nine files, so a single search covers them all.
    EXPECT_EQ(info.out.find("anomaly"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("SHIP16.PCX: PCX picture\n"), std::string::npos);
    EXPECT_NE(info.out.find("shown as meant in mode 16 (640 x 350, 16 colours)"),
              std::string::npos);
    EXPECT_NE(info.out.find("shown as meant in mode 19 (320 x 200, 256 colours)"),
              std::string::npos);
}

// The converter writes the EGA's colours into its headers, but colour 6 as 170, 170, 0: the
// sprite cutter does not use them, so it is no anomaly, but other viewers show it.
TEST(ArtportInfo, TheConvertersHeaderColoursAreNoAnomalyButTheirColour6IsSaid) {
    test::TempDir dir;
    // Byte 16 + 3 x 6 + 1 = 35 is the green of header colour 6. Raising it to 170 turns the 170 85
    // 0 that mode 16 shows into 170 170 0.
    Bytes converted = artport_test::with_byte(sample_set()["SHIP16.PCX"], 16 + 3 * 6 + 1, 170);
    test::write_file(dir / "CONV.PCX", converted);
    const auto info = artport_test::artport_here(dir.path(), {"info", "CONV.PCX"});
    EXPECT_EQ(info.status, 0) << info.out;
    // The expected text runs from one line break to the next and on into "nothing wrong", so the
    // remark must be a line of its own, directly before the verdict.
    EXPECT_NE(info.out.find("\n  header_palette: the converter's, which the sprite cutter does "
                            "not use; other viewers will show colour 6 as 170,170,0 (mode 16 "
                            "shows it as 170 85 0)\n  nothing wrong\n"),
              std::string::npos)
        << info.out;
}

TEST(ArtportInfo, AFileThatCannotBeReadMakesTheStatus2) {
    test::TempDir dir;
    // A cut picture is an anomaly, which alone would give status 1. Having it in the same run
    // shows that an unreadable file's 2 outranks it.
    test::write_file(dir / "CUT.PCX", first(sample_set()["SHIP16.PCX"], 5000));
    std::filesystem::create_directory(dir / "FOLDER.PCX");
    const auto info =
        artport_test::artport_here(dir.path(), {"info", "CUT.PCX", "GONE.PCX", "FOLDER.PCX"});
    EXPECT_EQ(info.status, 2);
    EXPECT_NE(info.out.find("CUT.PCX: PCX picture"), std::string::npos) << "the others still run";
    // The reasons are the system's own texts for a missing file and for reading a folder. They go
    // to standard error, while the report on CUT.PCX stays on standard output.
    EXPECT_NE(info.err.find("GONE.PCX: No such file or directory"), std::string::npos) << info.err;
    EXPECT_NE(info.err.find("FOLDER.PCX: Is a directory"), std::string::npos) << info.err;
}

} // namespace
