// artport cut: a square cut at a position is what the sprite cutter, run headless with the box
// moved there by keys, captures and saves, byte for byte, in each of the five modes; what the
// box cannot reach, a wrong extension, a bad pattern or a bad line of a list is refused with
// nothing written; a grid gives its squares, named and numbered in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/sprite_layouts.h"
#include "samples/sample_set.h"
#include "support/pcx_fixture.h"
#include "tests/artport/artport_support.h"

namespace {

using artport_test::artport_here;

// The sample pictures, as the sample generator makes them, in the folder.
void write_samples(const test::TempDir& dir) {
    for (const auto& file : samples::sample_files(test::fonts())) {
        test::write_file(dir / file.name, file.bytes);
    }
}

// Modes 17 and 19 have a sample name of their own; 13, 14 and 16 share picture_16_name, which
// takes the mode. The number is not checked here, so pass one of the five modes.
std::string picture_of(int mode) {
    return mode == 17   ? samples::PICTURE_17_NAME
           : mode == 19 ? samples::PICTURE_19_NAME
                        : samples::picture_16_name(mode);
}

// Asks artport's own table of modes, so the test and the command agree on the extension. What
// find_mode gives is used unchecked, so the mode must be one it knows.
std::string extension_of(int mode) {
    return artport::find_mode(mode)->sprite.extension;
}

// Keys that take the box from the top-left corner to (x, y): large steps as far as they go,
// then one pixel at a time.
std::string keys_to(int mode, int x, int y) {
    // A large step is 16 x 14 pixels in modes 13, 14 and 16 and 8 x 8 in modes 17 and 19. These
    // must match the steps of the sprite cutter, or the box ends up somewhere other than (x, y).
    const bool ega = mode <= 16;
    const int across = ega ? 16 : 8, down = ega ? 14 : 8;
    std::string keys;
    // Puts a space before each key and adds nothing for 0 times, so the result is either empty or
    // starts with a space and can be joined straight onto the keys before it.
    auto press = [&keys](const char* key, int times) {
        for (int i = 0; i < times; ++i) {
            keys += std::string(" ") + key;
        }
    };
    // The quotient goes in large steps and the remainder in single pixels. For 77,50 in mode 13
    // that is 4 times "6" (64) and 13 times "Right", then 3 times "2" (42) and 8 times "Down".
    press("6", x / across);
    press("Right", x % across);
    press("2", y / down);
    press("Down", y % down);
    return keys;
}

// One place to cut, checked by running both programs on it. The label is also the first half of
// the test's name, so it may hold only letters, digits and underscores.
struct Position {
    const char* label;
    int mode;
    int x, y;
    const char* beyond; // keys pressed after reaching (x, y), which must not move the box
    const char* picture = nullptr; // another mode's sample, which the display draws its own way
};

// GoogleTest finds this by the type of its argument and uses it in its messages, in place of a
// dump of the struct's bytes.
void PrintTo(const Position& c, std::ostream* os) {
    *os << c.label << " in mode " << c.mode;
}

class CutAtAPosition : public testing::TestWithParam<Position> {};

// Both programs work on the same picture in the same folder and write under different names,
// CAPTURE and CUT, so the two files can be compared afterwards.
TEST_P(CutAtAPosition, IsTheSpriteCuttersCaptureThere) {
    const Position& c = GetParam();
    test::TempDir dir;
    write_samples(dir);
    const std::string picture = c.picture != nullptr ? c.picture : picture_of(c.mode);
    // The name is typed into the sprite cutter without its extension, "SHIP13" for SHIP13.PCX,
    // while artport is given the full file name.
    const std::string base = picture.substr(0, picture.find('.'));
    // The keys of c.beyond come after the moves and before the capture, so if one of them did move
    // the box, the captured square would differ from the cut at (x, y). When c.beyond is empty,
    // two spaces stand in a row, which the reader of --keys has to accept.
    const std::string keys = artport_test::mode_key(c.mode) + " F1 \"" + base + "\" Enter Enter" +
                             keys_to(c.mode, c.x, c.y) + " " + c.beyond +
                             " Enter Space F2 \"CAPTURE\" Enter Space F10";
    const auto run = test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", keys}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string captured = "CAPTURE" + extension_of(c.mode);
    // Stops here when the keys led to no saved file, so the comparison below does not run without
    // its reference.
    ASSERT_TRUE(std::filesystem::exists(dir / captured));

    const std::string cut = "CUT" + extension_of(c.mode);
    const auto made =
        artport_here(dir.path(), {"cut", picture, cut, "--mode", std::to_string(c.mode), "--at",
                                  std::to_string(c.x) + "," + std::to_string(c.y)});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(test::read_file(dir / cut), test::read_file(dir / captured));
}

// The largest position is the screen less the side of the box: 320 - 64 = 256 and 200 - 64 = 136
// in mode 13, 320 - 32 = 288 and 200 - 32 = 168 in mode 19. In mode 19 a large step from 287 would
// end at 295 and one from 281 at 289, just one pixel too far; in both cases the box must stay
// where it is, not stop at 288. The x_not_of_8 rows start inside a byte of a bit plane in the
// planar modes: 77 is 5 pixels past 72.
INSTANTIATE_TEST_SUITE_P(
    FiveModes, CutAtAPosition,
    testing::Values(
        Position{"corner", 13, 0, 0, ""}, Position{"largest", 13, 256, 136, "Right Down 6 2 3"},
        Position{"x_not_of_8", 13, 77, 50, ""}, Position{"corner", 14, 0, 0, "Left Up 4 8 7"},
        Position{"largest", 14, 576, 136, "Right Down 6 2"}, Position{"x_not_of_8", 14, 301, 9, ""},
        Position{"corner", 16, 0, 0, ""}, Position{"largest", 16, 576, 286, "PgDn 3"},
        Position{"x_not_of_8", 16, 333, 201, ""}, Position{"corner", 17, 0, 0, ""},
        Position{"largest", 17, 576, 416, "Right Down 6 2 3"},
        Position{"x_not_of_8", 17, 203, 157, ""}, Position{"corner", 19, 0, 0, ""},
        Position{"largest", 19, 288, 168, "Right Down 6 2 PgDn"},
        Position{"x_not_of_8", 19, 45, 117, ""}, Position{"next_to_right_edge", 19, 287, 60, "6"},
        Position{"large_step_short_of_edge", 19, 281, 100, "6"},
        Position{"mode_16_picture", 13, 150, 100, "", "SHIP16.PCX"},
        Position{"mode_13_picture", 16, 300, 20, "", "SHIP13.PCX"},
        Position{"mode_17_picture", 19, 100, 60, "", "SHIP17.PCX"},
        Position{"mode_19_picture", 17, 99, 21, "", "SHIP19.PCX"}),
    [](const auto& test_case) {
        // Labels such as "corner" come back in several modes, and GoogleTest wants unique names,
        // so the mode is added: corner_mode13.
        return std::string(test_case.param.label) + "_mode" + std::to_string(test_case.param.mode);
    });

// What is wrong is said, with the status, and nothing is written.
struct Refusal {
    // What follows "cut" on the command line; expect_refused puts the command's name in front.
    std::vector<std::string> args;
    // 2 for a command line that is wrong in itself, the extension of OUT included; 1 for a
    // position out of reach or a file that cannot be used.
    int status;
    std::string says;
};

// Gives each case a fresh folder, so that nothing left by one can hide or cause a failure in the
// next. The checks are EXPECTs, so one wrong case does not keep the others from running.
void expect_refused(const std::vector<Refusal>& cases, bool with_samples = true) {
    for (const Refusal& c : cases) {
        test::TempDir dir;
        if (with_samples) {
            write_samples(dir);
        }
        // 2048 bytes is the full size of a 64 x 64 sprite of 4 planes, so the file is turned down
        // for being a sprite and not for its length. It has to be written before the count below.
        test::write_file(dir / "BAD.spe", std::vector<uint8_t>(2048, 0x55));
        // Counting the entries, rather than looking for the output's name, also catches a stray
        // file under another name.
        const auto before = std::distance(std::filesystem::directory_iterator(dir.path()),
                                          std::filesystem::directory_iterator());
        std::vector<std::string> args{"cut"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, c.status) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  before)
            << c.says;
    }
}

// Most cases lie one pixel past a limit, which shows that the limits themselves are included. A
// negative number is still a well-formed X,Y, so -1,0 gets status 1 and not 2. The first square of
// a grid is held to the same limits as --at.
TEST(CutRefuses, WhatTheBoxCannotReach) {
    expect_refused({
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "257,0"},
         1,
         "the box cannot reach 257,0 in mode 13: X is 0 to 256 and Y 0 to 136; nothing written"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "0,137"}, 1, "reach 0,137"},
        {{"SHIP14.PCX", "O.spe", "--mode", "14", "--at", "577,136"}, 1, "X is 0 to 576"},
        {{"SHIP16.PCX", "O.spe", "--mode", "16", "--at", "-1,0"}, 1, "reach -1,0"},
        {{"SHIP16.PCX", "O.spe", "--mode", "16", "--at", "0,287"}, 1, "Y 0 to 286"},
        {{"SHIP17.PCX", "O.sph", "--mode", "17", "--at", "0,417"}, 1, "Y 0 to 416"},
        {{"SHIP19.PCX", "O.spm", "--mode", "19", "--at", "289,168"}, 1, "X is 0 to 288"},
        {{"SHIP19.PCX", "W%d.spm", "--mode", "19", "--grid", "0,169"}, 1, "reach 0,169"},
        // Reached or not is known before the picture is read.
        {{"NONE.PCX", "O.spe", "--mode", "13", "--at", "300,0"}, 1, "reach 300,0"},
    });
}

// For a grid the message names W01.spm, so the extension is judged on the pattern with its first
// number already filled in.
TEST(CutRefuses, AnExtensionTheModeDoesNotWrite) {
    expect_refused({
        {{"SHIP13.PCX", "O.sph", "--mode", "13", "--at", "0,0"},
         2,
         "O.sph: mode 13 writes .spe sprite files"},
        {{"SHIP16.PCX", "O.png", "--mode", "16", "--at", "0,0"}, 2, "mode 16 writes .spe"},
        {{"SHIP17.PCX", "O.spe", "--mode", "17", "--at", "0,0"}, 2, "mode 17 writes .sph"},
        {{"SHIP19.PCX", "O.spe", "--mode", "19", "--at", "0,0"}, 2, "mode 19 writes .spm"},
        {{"SHIP19.PCX", "O", "--mode", "19", "--at", "0,0"}, 2, "O: mode 19 writes .spm"},
        {{"SHIP13.PCX", "W%02d.spm", "--mode", "13", "--grid", "0,0"}, 2, "W01.spm: mode 13"},
    });
    // Any letter case is the extension.
    test::TempDir dir;
    write_samples(dir);
    const auto run =
        artport_here(dir.path(), {"cut", "SHIP19.PCX", "O.SpM", "--mode", "19", "--at", "0,0"});
    EXPECT_EQ(run.status, 0) << run.err;
    // One byte a pixel for 32 x 32 pixels. The file is read back as O.SpM, the spelling given on
    // the command line.
    EXPECT_EQ(test::read_file(dir / "O.SpM").size(), 1024u);
}

// A pattern must hold exactly one number: WALK.spe has none, W%d_%d.spe has two and W%s.spe asks
// for text. A gap may be 0 but a count starts from 1, and the "-1" after --gap is taken as its
// value, not as another option.
TEST(CutRefuses, ACommandLineThatMakesNoSense) {
    expect_refused({
        {{"SHIP13.PCX", "O.spe", "--at", "0,0"}, 2, "cut needs --mode 13, 14, 16, 17 or 19"},
        {{"SHIP13.PCX", "O.spe", "--mode", "15", "--at", "0,0"}, 2, "--mode 15 is not"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13"}, 2, "cut takes one of --at X,Y, --grid X,Y"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "0,0", "--grid", "0,0"},
         2,
         "cut takes one of"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "0"}, 2, "--at 0 is not X,Y"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "a,b"}, 2, "--at a,b is not X,Y"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "1,2,3"}, 2, "--at 1,2,3 is not X,Y"},
        {{"SHIP13.PCX", "--mode", "13", "--at", "0,0"}, 2, "--at needs the picture and the"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "0,0", "--gap", "2"},
         2,
         "--gap, --count and --skip-empty go with --grid"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--at", "0,0", "--skip-empty"}, 2, "go with"},
        {{"SHIP13.PCX", "W%d.spe", "--mode", "13", "--grid", "0,0", "--gap", "-1"},
         2,
         "--gap -1 is not a whole number from 0"},
        {{"SHIP13.PCX", "W%d.spe", "--mode", "13", "--grid", "0,0", "--count", "0"},
         2,
         "--count 0 is not a whole number from 1"},
        {{"SHIP13.PCX", "W%d.spe", "--mode", "13", "--grid", "x"}, 2, "--grid x is not X,Y"},
        {{"SHIP13.PCX", "WALK.spe", "--mode", "13", "--grid", "0,0"}, 2, "holds no number"},
        {{"SHIP13.PCX", "W%d_%d.spe", "--mode", "13", "--grid", "0,0"}, 2, "more than one"},
        {{"SHIP13.PCX", "W%s.spe", "--mode", "13", "--grid", "0,0"}, 2, "is no number"},
        {{"SHIP13.PCX", "O.spe", "--mode", "13", "--list", "L.txt"}, 2, "the picture alone"},
    });
}

// The command lines here are well formed, so the status is 1: it is the picture file that is
// turned down.
TEST(CutRefuses, APictureItCannotCut) {
    expect_refused({
        {{"NONE.PCX", "O.spe", "--mode", "13", "--at", "0,0"}, 1, "NONE.PCX: No such file"},
        {{"BAD.spe", "O.spe", "--mode", "13", "--at", "0,0"},
         1,
         "BAD.spe: a sprite file; the sprite cutter cuts sprites from PCX pictures"},
        {{"SHIP19.P13", "O.spm", "--mode", "19", "--at", "0,0"}, 1, "SHIP19.P13: a palette"},
        {{"SPACE.CGA", "W%d.spe", "--mode", "13", "--grid", "0,0"}, 1, "SPACE.CGA: a CGA"},
    });
}

// A sheet of 5 x 3 cells of 64 x 64 in mode 13, the cells 1 and 7 (counted from 0, row by
// row) all colour 0, every other pixel its own colour of 1 to 15.
uint8_t sheet_colour(int x, int y) {
    // Cells run 0 to 4 across, then 5 more for each row down: (130, 70) is in cell 2 + 5 = 7.
    const int cell = x / 64 + 5 * (y / 64);
    // The sheet is 200 rows high and three rows of cells take 192, so the last 8 rows lie below
    // the cells and stay coloured.
    if (y < 192 && (cell == 1 || cell == 7)) {
        return 0;
    }
    // The remainder is 0 to 14, so adding 1 keeps colour 0 out and leaves cells 1 and 7 as the
    // only empty ones. At (10, 0) it gives 1 + 31 % 15 = 2. Without x / 7 a row would repeat every
    // 5 pixels, and a square cut 5 pixels off would look right.
    return static_cast<uint8_t>(1 + (x * 3 + y * 5 + x / 7) % 15);
}

// The .spe bytes of the 64 x 64 square of the sheet at (x, y), packed as the capture packs.
std::string sheet_square(int x, int y) {
    // Works from sheet_colour and not from the PCX file, so a picture read wrongly shows up as a
    // difference too. The colours go in row by row, from left to right.
    std::vector<uint8_t> colours;
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            colours.push_back(sheet_colour(x + c, y + r));
        }
    }
    // 64 x 64 pixels of 4 bits are 2048 bytes. The string has its full size before packing because
    // pack_planes writes into it in place; a string is what read_file's result is compared with.
    std::string bytes(2048, '\0');
    formats::pack_planes(colours,
                         std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

// The options go after a fixed start of the command line, and files is the complete result: a file
// too many fails as surely as one missing.
struct GridCase {
    const char* label;
    std::vector<std::string> options;
    std::map<std::string, std::pair<int, int>> files; // each name and its square
};

std::vector<GridCase> grid_cases() {
    std::map<std::string, std::pair<int, int>> whole;
    for (int i = 0; i < 15; ++i) {
        // The zero in front up to i = 8 gives what %02d gives: S09, then S10. For i = 7 the name
        // is S08 and the square (7 % 5 * 64, 7 / 5 * 64) = (128, 64).
        whole["S" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + ".spe"] = {i % 5 * 64,
                                                                                       i / 5 * 64};
    }
    // Erases from a copy, so whole stays intact for the other cases. S02 and S08 are the empty
    // cells 1 and 7; the files after them keep their numbers.
    auto without = [&whole](std::initializer_list<const char*> names) {
        auto files = whole;
        for (const char* name : names) {
            files.erase(name);
        }
        return files;
    };
    // Only squares that fit whole are cut. With a gap of 8 the step is 72: the fourth square ends
    // at 216 + 64 = 280, a fifth would end at 352, past 320, and a third row at 208, past 200,
    // which leaves 4 x 2. From 10,100 a fifth square would end at 330. The count is taken before
    // empty squares are dropped, so --count 3 with --skip-empty leaves two files, not three.
    return {
        {"whole_squares", {"--grid", "0,0"}, whole},
        {"skip_empty", {"--grid", "0,0", "--skip-empty"}, without({"S02.spe", "S08.spe"})},
        {"count",
         {"--grid", "0,0", "--count", "4"},
         {{"S01.spe", {0, 0}}, {"S02.spe", {64, 0}}, {"S03.spe", {128, 0}}, {"S04.spe", {192, 0}}}},
        {"count_then_skip_empty",
         {"--grid", "0,0", "--count", "3", "--skip-empty"},
         {{"S01.spe", {0, 0}}, {"S03.spe", {128, 0}}}},
        {"count_beyond_the_squares", {"--grid", "0,0", "--count", "99"}, whole},
        {"gap",
         {"--grid", "0,0", "--gap", "8"},
         {{"S01.spe", {0, 0}},
          {"S02.spe", {72, 0}},
          {"S03.spe", {144, 0}},
          {"S04.spe", {216, 0}},
          {"S05.spe", {0, 72}},
          {"S06.spe", {72, 72}},
          {"S07.spe", {144, 72}},
          {"S08.spe", {216, 72}}}},
        {"from_off_the_cells",
         {"--grid", "10,100", "--gap", "0"},
         {{"S01.spe", {10, 100}},
          {"S02.spe", {74, 100}},
          {"S03.spe", {138, 100}},
          {"S04.spe", {202, 100}}}},
        {"largest_alone", {"--grid", "256,136"}, {{"S01.spe", {256, 136}}}},
    };
}

void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.label;
}

class CutAGrid : public testing::TestWithParam<GridCase> {};

TEST_P(CutAGrid, GivesItsSquaresNamedInOrder) {
    const GridCase& c = GetParam();
    test::TempDir dir;
    test::write_file(dir / "SHEET.PCX", test::make_pcx_16(320, 200, 320, 200, sheet_colour));
    // The file on disk is SHEET.PCX, so the lower case name also checks that a picture is found
    // whatever its letter case.
    std::vector<std::string> args{"cut", "sheet.pcx", "S%02d.spe", "--mode", "13"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = artport_here(dir.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::pair<int, int>> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "SHEET.PCX") {
            // A file nobody expects gets the square -1,-1, so the comparison fails and shows its
            // name. An expected one just takes over its expected square: this map checks the
            // names, and the loop below checks the bytes.
            written[name] = c.files.count(name) ? c.files.at(name) : std::pair{-1, -1};
        }
    }
    EXPECT_EQ(written, c.files);
    for (const auto& [name, at] : c.files) {
        EXPECT_EQ(test::read_file(dir / name), sheet_square(at.first, at.second)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheet, CutAGrid, testing::ValuesIn(grid_cases()),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(CutAGrid, OfSquaresAllColour0WithSkipEmptyWritesNothing) {
    test::TempDir dir;
    test::write_file(dir / "SHEET.PCX", test::make_pcx_16(320, 200, 320, 200, sheet_colour));
    // From 64,0 with a gap of 1000 the next square would start 1064 pixels on, outside the sheet
    // both across and down. That leaves cell 1 alone, which is all colour 0.
    const auto run = artport_here(dir.path(), {"cut", "SHEET.PCX", "S%d.spe", "--mode", "13",
                                               "--grid", "64,0", "--gap", "1000", "--skip-empty"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("SHEET.PCX: every square of the grid is colour 0; nothing written"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "S1.spe"));
}

TEST(CutAList, CutsEachNamedSquareAsAtDoes) {
    test::TempDir dir;
    write_samples(dir);
    // Mixes what a list may hold: both line endings, blanks, commas and tabs between fields,
    // spaces in front, an empty line, a line of spaces, and a last line without an end, which must
    // still count as a comment.
    test::write_file(dir / "CUTS.TXT", std::string("# ships of the sample\r\n"
                                                   "\r\n"
                                                   "ONE.spm 0 0\r\n"
                                                   "TWO.SPM,288,168\n"
                                                   "  three.spm , 45 ,\t117\n"
                                                   "   \n"
                                                   "#four.spm 1 1"));
    const auto run =
        artport_here(dir.path(), {"cut", "SHIP19.PCX", "--mode", "19", "--list", "cuts.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "four.spm"));
    const std::pair<const char*, const char*> cuts[] = {
        {"ONE.spm", "0,0"}, {"TWO.SPM", "288,168"}, {"three.spm", "45,117"}};
    for (const auto& [name, at] : cuts) {
        // AT.spm is used again in each round, so --at must also replace a file that is already
        // there.
        const auto one =
            artport_here(dir.path(), {"cut", "SHIP19.PCX", "AT.spm", "--mode", "19", "--at", at});
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(test::read_file(dir / name), test::read_file(dir / "AT.spm")) << name;
    }
}

// Here a wrong extension or a place out of reach gives status 1, since the fault is in the list
// file and not on the command line.
TEST(CutAList, WithABadLineWritesNothing) {
    const std::pair<const char*, const char*> bad_lines[] = {
        {"C.spe 5", "line 3: wants NAME X Y, not 2 fields"},
        {"C.spe 1 2 3", "line 3: wants NAME X Y, not 4 fields"},
        {"C.spe x 5", "line 3: x is not a whole number"},
        {"C.spe 5 1.5", "line 3: 1.5 is not a whole number"},
        {"C.sph 0 0", "line 3: C.sph: mode 13 writes .spe sprite files"},
        {"C.spe 257 0", "line 3: the box cannot reach 257,0 in mode 13"},
        {"C.spe -3 0", "line 3: the box cannot reach -3,0"},
        {"SUB/C.spe 0 0", "line 3: SUB/C.spe is not a file name of the working folder"},
        {"SUB\\C.spe 0 0", "line 3: SUB\\C.spe is not a file name of the working folder"},
        {"a.SPE 9 9", "line 3: a.SPE is named on line 1 too"},
    };
    for (const auto& [line, says] : bad_lines) {
        test::TempDir dir;
        write_samples(dir);
        test::write_file(dir / "L.TXT",
                         std::string("A.spe 0 0\n# a comment\n") + line + "\nD.spe 64 64\n");
        const auto run =
            artport_here(dir.path(), {"cut", "SHIP13.PCX", "--mode", "13", "--list", "L.TXT"});
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_NE(run.err.find(std::string("L.TXT: ") + says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
        // A.spe comes before the bad line and D.spe after it, both good in themselves; neither may
        // exist, so the whole list has to be checked before the first file is written.
        EXPECT_FALSE(std::filesystem::exists(dir / "A.spe")) << line;
        EXPECT_FALSE(std::filesystem::exists(dir / "D.spe")) << line;
    }
}

TEST(CutAList, ThatIsMissingOrHoldsNoCutsIsRefused) {
    expect_refused({
        {{"SHIP13.PCX", "--mode", "13", "--list", "NONE.TXT"}, 1, "NONE.TXT: No such file"},
    });
    test::TempDir dir;
    write_samples(dir);
    // A comment and an empty line: the list can be read but asks for nothing, which is an error
    // and not a run that succeeds with no files.
    test::write_file(dir / "L.TXT", std::string("# nothing yet\n\n"));
    const auto run =
        artport_here(dir.path(), {"cut", "SHIP13.PCX", "--mode", "13", "--list", "L.TXT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("L.TXT: no cuts"), std::string::npos) << run.err;
}

TEST(CutHelp, ShowsEachWayWithAnExample) {
    test::TempDir dir;
    const auto run = artport_here(dir.path(), {"--help"});
    // These are literal pieces of the help text, so a change of its wording or spacing has to be
    // made here too.
    for (const char* text :
         {"artport cut PICTURE OUT --mode M --at X,Y", "--grid X,Y [--gap G] [--count N]",
          "artport cut PICTURE --mode M --list CUTS.txt", "--mode 13 --at 128,64",
          "WALK%02d.spe --mode 13 --grid 0,0", "--mode 19 --list CUTS.TXT"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

} // namespace
