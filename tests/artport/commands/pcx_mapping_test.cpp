// artport pcx to fixed colours, as its user meets it: a game's palette file taken for mode 19
// and written beside the picture unchanged, the refusals of a palette that cannot be used, the
// report of colours that became one, --keep-distinct keeping an outline, the preview, and the
// files a build list learns the command reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "artport/commands/command_line.h"
#include "artport/commands/commands.h"
#include "artport/commands/mapping_report.h"
#include "artport/readers/png_reader.h"
#include "artport/views/display_colours.h"
#include "tests/artport/artport_support.h"

namespace {

using artport::Rgb;
using artport_test::artport_here;

// A game's palette: 256 colours, 6 bits a channel, a grey ramp and a hue wheel.
std::vector<uint8_t> game_dac() {
    std::vector<uint8_t> dac;
    // The 256 entries fall into four runs of 64, with v climbing from 0 to 63 in each: grey (v, v,
    // v), then red held at 63, then green held at 40, then blue falling as 63 - v. Entry 64 is
    // therefore (63, 0, 0), which the report test relies on to read FF0000. No value passes 63, so
    // the result is a fit 768-byte palette file.
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<uint8_t>(i % 64);
        const int part = i / 64;
        dac.insert(dac.end(), {part == 1 ? uint8_t{63} : v, part == 2 ? uint8_t{40} : v,
                               part == 3 ? static_cast<uint8_t>(63 - v) : v});
    }
    return dac;
}

// A flat picture of the colours given, one band of columns each, as an indexed PNG.
artport::IndexedPicture bands(int width, int height, const artport::Palette& colours) {
    artport::IndexedPicture picture{width, height, {}, colours, 1, 1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing spreads the columns evenly and keeps the index below
            // colours.size(). With 3 colours over 64 columns, columns 0 to 21 give 0, 22 to 42
            // give 1 and 43 to 63 give 2. Dividing first would give 0 everywhere.
            picture.pixels.push_back(static_cast<uint8_t>(x * colours.size() / width));
        }
    }
    return picture;
}

// The report's line of one display colour, or "" when it has none.
std::string line_of(const std::string& err, const std::string& display) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        // The match must start the line, and the three spaces keep the report's heading, which has
        // one, from matching. The colon after the name makes the whole name count. Only the first
        // such line is returned, without its newline.
        if (line.find("artport:   " + display + ":") == 0) {
            return line;
        }
    }
    return "";
}

TEST(PcxMapping, TheGamesPaletteFileGoesBesideThePictureUnchanged) {
    test::TempDir dir;
    const auto dac = game_dac();
    test::write_file(dir / "GAME.p13", dac);
    artport_test::write_png(dir / "PIC.png",
                            bands(64, 20, {{250, 10, 10}, {10, 200, 40}, {128, 128, 128}}));
    const auto run = artport_here(
        dir.path(), {"pcx", "PIC.png", "OUT.PCX", "--mode", "19", "--palette", "GAME.p13"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared byte for byte in the 6-bit form, so a palette scaled to 8 bits and back, or written
    // in another order, would fail here.
    EXPECT_EQ(test::read_bytes(dir / "OUT.p13"), dac);
    // The picture shows in the game's colours: artport's own view of it uses OUT.p13.
    ASSERT_EQ(artport_here(dir.path(), {"png", "OUT.PCX", "shown.png"}).status, 0);
    const auto shown = test::read_png((dir / "shown.png").string());
    const auto game = artport::palette_from_dac(dac.data());
    // The whole palette is compared, not just the entries the three bands use, so entries must
    // keep their numbers even where no pixel needs them.
    EXPECT_TRUE(artport_test::palette_of(shown) == game);
}

TEST(PcxMapping, APaletteThatCannotBeUsedIsRefusedAndNothingIsWritten) {
    const auto good = game_dac();
    auto eight_bit = good;
    // One bad byte is enough to refuse the file. Byte 100 is the green of entry 33 (33 * 3 + 1),
    // and the size stays at 768, so the size check cannot be what refuses it.
    eight_bit[100] = 200;
    // Status 1 is for a file or picture that turns out unfit, status 2 for options that do not go
    // together or have no such value. A new case has to pick its status by that split. The text in
    // says is only a part of the message, so the wording round it may change.
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::vector<uint8_t> palette; // written as GAME.p13 when not empty
        int status;
        const char* says;
    } cases[] = {
        {"missing", {"--mode", "19", "--palette", "GAME.p13"}, {}, 1, "GAME.p13: No such file"},
        {"short",
         {"--mode", "19", "--palette", "GAME.p13"},
         std::vector<uint8_t>(good.begin(), good.begin() + 767),
         1,
         "GAME.p13: not a palette file of 768 bytes"},
        {"8-bit", {"--mode", "19", "--palette", "GAME.p13"}, eight_bit, 1, "values above 63"},
        {"mode 13", {"--mode", "13", "--palette", "GAME.p13"}, good, 2, "not of mode 13"},
        {"ordered, own colours", {"--mode", "19", "--dither", "ordered"}, {}, 2, "fixed colours"},
        {"keep-distinct, own colours", {"--mode", "19", "--keep-distinct"}, {}, 2, "fixed"},
        {"keep-distinct and dither",
         {"--mode", "13", "--keep-distinct", "--dither", "diffuse"},
         {},
         2,
         "give one of them"},
        {"no such dither", {"--mode", "13", "--dither", "bayer"}, {}, 2, "ordered or ordered8"},
        {"too many to keep distinct", {"--mode", "17", "--keep-distinct"}, {}, 1, "3 colours"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps an output of one case from being taken for an output of
        // the next.
        test::TempDir dir;
        // An empty palette writes no file at all, which is what makes the "missing" case missing.
        // An empty GAME.p13 therefore cannot be tested through this table.
        if (!c.palette.empty()) {
            test::write_file(dir / "GAME.p13", c.palette);
        }
        // Three colours, ten columns each, are one more than the two of mode 17, which the last
        // case needs. The other cases are refused whatever the picture holds.
        artport_test::write_png(dir / "PIC.png",
                                bands(30, 10, {{0, 0, 0}, {90, 90, 90}, {255, 255, 255}}));
        // The preview is asked for in every case, so that the check below also covers LOOK.png and
        // a refusal that comes after the preview was written would show.
        std::vector<std::string> args{"pcx", "PIC.png", "OUT.PCX", "--preview", "LOOK.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, c.status) << c.label << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.label << ": " << run.err;
        for (const char* name : {"OUT.PCX", "OUT.p13", "LOOK.png"}) {
            EXPECT_FALSE(std::filesystem::exists(dir / name)) << c.label << ": " << name;
        }
    }
}

// The pastel scene that became white and grey: sky, sun, mountain, grass and ball.
const artport::Palette PASTEL = {{0xB0, 0xE0, 0xF8},
                                 {0xFF, 0xF5, 0xA0},
                                 {0xD8, 0xC8, 0xF0},
                                 {0xA8, 0xE6, 0xA0},
                                 {0xFF, 0xB6, 0xC8}};

// A sprite on a black ground: a dark brown outline round an orange fill (both nearest to
// colour 6), two eyes and a mouth.
artport::IndexedPicture outlined_sprite() {
    artport::IndexedPicture sprite{64,
                                   64,
                                   {},
                                   {{0, 0, 0},
                                    {0x80, 0x40, 0x08},
                                    {0xC0, 0x60, 0x20},
                                    {0xFF, 0xFF, 0xFF},
                                    {0x20, 0x20, 0x80},
                                    {0xC0, 0x20, 0x20}},
                                   1,
                                   1};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The squared distance from the centre (32, 32) is compared with squared radii, which
            // keeps the shape in whole numbers.
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            // Beyond radius 28 is ground, above 24 and up to 28 is outline, and the rest is fill.
            // The point (32, 5) has d2 = 27 * 27 = 729, between 576 and 784, so it is outline,
            // while (32, 32) has 0 and is fill. The keep-distinct test samples just these two
            // points.
            uint8_t c = d2 > 28 * 28 ? 0 : d2 > 24 * 24 ? 1 : 2;
            // The bounds are exclusive, so this eye is 5 x 5 pixels, 21 to 25 both ways. Both eyes
            // and the mouth lie well inside radius 24 and cover neither the outline nor the centre
            // point; moving them over (32, 32) would break the test that reads the fill there.
            if (y > 20 && y < 26 && (x > 20 && x < 26)) {
                c = 3;
            } else if (y > 20 && y < 26 && x > 38 && x < 44) {
                c = 4;
            } else if (y > 40 && y < 44 && x > 24 && x < 40) {
                c = 5;
            }
            sprite.pixels.push_back(c);
        }
    }
    return sprite;
}

TEST(PcxMapping, TheReportNamesEachMergeAndKeepDistinctUndoesThem) {
    test::TempDir dir;
    artport_test::write_png(dir / "PASTEL.png", bands(320, 200, PASTEL));
    artport_test::write_png(dir / "SPRITE.png", outlined_sprite());
    const auto pastel = artport_here(dir.path(), {"pcx", "PASTEL.png", "P.PCX", "--mode", "13"});
    ASSERT_EQ(pastel.status, 0) << pastel.err;
    ASSERT_TRUE(std::filesystem::exists(dir / "P.PCX"));
    // The lavender mountain and the pink ball became one grey.
    const std::string grey = line_of(pastel.err, "colour 7 (light grey)");
    // Five bands over 320 columns are 64 columns each, and 64 * 200 rows = 12800 pixels. Both
    // colours have to stand in the same line, since that is what shows they merged with each
    // other.
    EXPECT_NE(grey.find("D8C8F0 12800 pixels lost"), std::string::npos) << pastel.err;
    EXPECT_NE(grey.find("FFB6C8 12800 pixels lost"), std::string::npos) << pastel.err;
    // The 2 counts the picture's colours that share a display colour, not the display colours they
    // share. The other three bands each kept one to themselves.
    EXPECT_NE(pastel.err.find("P.PCX: of the picture's 5 colours in mode 13, 2 became one"),
              std::string::npos)
        << pastel.err;

    for (const char* mode : {"13", "16"}) {
        const auto plain = artport_here(dir.path(), {"pcx", "SPRITE.png", "S.PCX", "--mode", mode});
        ASSERT_EQ(plain.status, 0) << plain.err;
        const std::string brown = line_of(plain.err, "colour 6 (brown)");
        // The space after the hex value ends the colour's name. The pixel counts and distances are
        // left open here, as the test is only about both browns landing on colour 6.
        EXPECT_NE(brown.find("C06020 "), std::string::npos) << plain.err;
        EXPECT_NE(brown.find("804008 "), std::string::npos) << plain.err;

        const auto kept = artport_here(dir.path(), {"pcx", "SPRITE.png", "K.PCX", "--mode", mode,
                                                    "--keep-distinct", "--preview", "K.png"});
        ASSERT_EQ(kept.status, 0) << kept.err;
        // This is the same picture and mode that gave a merge just above, so the missing heading
        // is the work of --keep-distinct alone.
        EXPECT_EQ(kept.err.find("became one"), std::string::npos) << kept.err;
        ASSERT_EQ(artport_here(dir.path(), {"png", "K.PCX", "k_shown.png", "--mode", mode}).status,
                  0);
        const auto shown = test::read_png((dir / "k_shown.png").string());
        // Read back from the written PCX rather than from the preview, so it is the converted file
        // itself that must hold the two apart.
        EXPECT_NE(shown.at(32, 32), shown.at(32, 5)) << "the fill and the outline, mode " << mode;
        // The fill keeps its nearest colour, 6, so it is the outline that had to move to another.
        // The test does not say which colour that is.
        EXPECT_EQ(shown.at(32, 32), 6);
    }
}

TEST(PcxMapping, NoReportWhereNothingMergedOrWhereMode19ChoseTheColours) {
    test::TempDir dir;
    artport_test::write_png(dir / "PASTEL.png", bands(320, 200, PASTEL));
    // The sixteen display colours of mode 13 make bands of 4 columns. Each is already an exact
    // entry, so none has to share and none loses anything.
    artport_test::write_png(dir / "EGA.png",
                            bands(64, 8, artport::mode_palette(*artport::find_mode(13))));
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"pcx", "PASTEL.png", "A.PCX", "--mode", "19"},
             {"pcx", "EGA.png", "B.PCX", "--mode", "13"},
         }) {
        const auto run = artport_here(dir.path(), args);
        EXPECT_EQ(run.status, 0) << run.err;
        // The error output must be wholly empty, not just free of merges, so any new notice on a
        // successful run would fail here.
        EXPECT_EQ(run.err, "") << args[1];
    }
}

TEST(PcxMapping, TheReportTellsTheTransparentPixelsAndCountsTheRest) {
    const auto& mode = *artport::find_mode(13);
    const auto palette = artport::mode_palette(mode);
    // Each fate is the picture's colour, its pixel count, the number of the display colour it went
    // to, and the distance lost. The first shares colour 0 with the transparent pixels, the second
    // is alone but far off, and the third is alone and exact, so it gets no line.
    std::vector<artport::ColourFate> fates = {{{0x40, 0x20, 0x10}, 150, 0, 27.4f},
                                              {{0xE0, 0x80, 0x20}, 341, 6, 18.8f},
                                              {{0xAA, 0x00, 0x00}, 20, 4, 0.0f}};
    for (int i = 0; i < 12; ++i) { // many colours into white, the most named first
        // Blue runs from F0 to FB with 1 to 12 pixels, so the most used colour is added last and
        // the report has to sort them. Eight are named, from 12 pixels down to 5, and the
        // remaining four hold 4 + 3 + 2 + 1 = 10. At a distance of 1.0 none is marked as lost.
        fates.push_back(
            {{255, 255, static_cast<uint8_t>(240 + i)}, static_cast<uint32_t>(i + 1), 15, 1.0f});
    }
    const std::string report = artport::mapping_report("S.PCX", {fates, 495}, mode, palette);
    EXPECT_EQ(line_of(report, "colour 0 (black)"),
              "artport:   colour 0 (black): 495 transparent pixels, 402010 150 pixels lost 27.4");
    EXPECT_EQ(line_of(report, "colour 6 (brown)"),
              "artport:   colour 6 (brown): E08020 341 pixels lost 18.8");
    EXPECT_EQ(line_of(report, "colour 4 (red)"), "") << "one colour, near: nothing to tell";
    EXPECT_EQ(line_of(report, "colour 15 (white)"),
              "artport:   colour 15 (white): FFFFFB 12 pixels, FFFFFA 11 pixels, FFFFF9 10 pixels, "
              "FFFFF8 9 pixels, FFFFF7 8 pixels, FFFFF6 7 pixels, FFFFF5 6 pixels, FFFFF4 5 "
              "pixels, and 4 more colours of 10 pixels");
    // The heading's numbers follow from the fates: 3 + 12 = 15 colours; the 12 whites and 402010
    // make 13 that share; and 27.4 and 18.8 are the 2 distances of 10 or more.
    EXPECT_EQ(
        report.substr(0, report.find('\n')),
        "artport: S.PCX: of the picture's 15 colours in mode 13, 13 became one display colour "
        "with another or with the transparent pixels; 2 lost 10 or more of CIELAB distance:");
    // A picture of more colours than are told one by one gets one line.
    EXPECT_EQ(artport::mapping_report("PH.PCX", {{}, 0, true}, mode, palette),
              "artport: PH.PCX: the picture has more than 256 colours, too many to tell which "
              "became one of mode 13's 16 (--preview shows the conversion)\n");
    // A game's colours are named by number and value.
    const auto game = artport::palette_from_dac(game_dac().data());
    // A single colour sharing with nothing, told only because its distance of 40.0 is large.
    const artport::ColourFates one{{{{1, 2, 3}, 5, 64, 40.0f}}, 0, false};
    const std::string of_game =
        artport::mapping_report("G.PCX", one, *artport::find_mode(19), game);
    EXPECT_NE(of_game.find("artport:   colour 64 (FF0000): 010203 5 pixels lost 40.0"),
              std::string::npos)
        << of_game;
}

TEST(PcxMapping, ThePreviewIsThePictureBesideItsConversionAt4To3) {
    test::TempDir dir;
    artport_test::write_png(dir / "PASTEL.png", bands(200, 100, PASTEL));
    // The heights are those of a 4:3 screen: 320 x 200 becomes 320 x 240, and 640 x 350 becomes
    // 640 x 480, while 640 x 480 stays as it is. Every round uses the same file names, so the
    // later ones also have to write over files that exist.
    for (const auto& [mode, height] :
         {std::pair<std::string, int>{"13", 240}, {"16", 480}, {"17", 480}}) {
        const auto run = artport_here(
            dir.path(), {"pcx", "PASTEL.png", "P.PCX", "--mode", mode, "--preview", "LOOK.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto bytes = test::read_bytes(dir / "LOOK.png");
        const auto look = artport::read_png(bytes, 2000, 2000);
        ASSERT_TRUE(look.ok());
        const auto& p = look.value();
        const int width = artport::find_mode(std::stoi(mode))->width;
        // The two views stand side by side, each a full screen wide, so the conversion starts at x
        // = width.
        ASSERT_EQ(p.width, 2 * width) << mode;
        ASSERT_EQ(p.height, height) << mode;
        auto at = [&](int x, int y) { return p.colour(static_cast<std::size_t>(y) * p.width + x); };
        EXPECT_EQ(at(10, 10), PASTEL[0]) << "the picture as given";
        // The picture is 200 columns wide with bands of 40, so column 199 is the last of the fifth
        // colour and column 250 is already past its edge.
        EXPECT_EQ(at(199, 10), PASTEL[4]);
        EXPECT_EQ(at(250, 10), Rgb{}) << "the screen it does not cover: colour 0";
        const auto shown = artport::mode_palette(*artport::find_mode(std::stoi(mode)));
        // Only membership in the mode's palette is asked, as the nearest colour differs between
        // the modes and mode 17 has just two to choose from.
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), at(width + 10, 10)) != shown.end());
        // Even stretched, the 100 rows end far above the last one: about 120 of 240 in mode 13 and
        // 137 of 480 in mode 16.
        EXPECT_EQ(at(width + 199, height - 1), Rgb{}) << "below the picture, stretched";
    }
}

TEST(PcxMapping, ABuildListKnowsThePaletteIsReadAndThePreviewWritten) {
    const auto prepared =
        artport::prepare_command({"pcx", "art.png", "OUT.PCX", "--mode", "19", "--palette",
                                  "GAME.p13", "--preview", "LOOK.png"});
    ASSERT_TRUE(prepared.ok()) << prepared.error();
    // A copy that can be changed is needed, because files() rewrites the names inside
    // command.parsed.
    auto command = prepared.value();
    artport::FileRoles roles;
    // The function given turns a name from the command line into the path to use. No file is made
    // in this test, so the roles must be worked out from the words alone.
    command.files(
        command.parsed, [](const std::string& name) { return "in/" + name; }, roles);
    EXPECT_EQ(roles.inputs, (std::vector<std::string>{"in/art.png", "in/GAME.p13"}));
    // OUT.p13 is never named on the command line; it follows from OUT.PCX and mode 19. The vectors
    // are compared in order, so a change in the order of the roles fails too.
    EXPECT_EQ(roles.outputs, (std::vector<std::string>{"in/OUT.PCX", "in/OUT.p13", "in/LOOK.png"}));
    // The parsed option now holds the mapped path, so a later run of the command opens the same
    // file that was listed as an input.
    EXPECT_EQ(command.parsed.value("palette"), "in/GAME.p13");
}

} // namespace
