// The picture doctor's look at a PCX picture, from what it decides: the header's palette only
// where it is meant to be used, a fixed screen against a cut one, a name the display reads no
// file for, and mode 19's colours compared as the colour registers hold them.
#include <gtest/gtest.h>

#include "artport/commands/info_report.h"
#include "artport/writers/pcx_writer.h"
#include "support/pcx_fixture.h"
#include "support/test_helpers.h"
#include "tests/artport/artport_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes screen_of(int number) {
    const auto& mode = *artport::find_mode(number);
    return artport::pcx_file(mode, Bytes(static_cast<std::size_t>(mode.width) * mode.height, 1),
                             artport::mode_palette(mode));
}

uint8_t stripes(int x, int) {
    return static_cast<uint8_t>(x / 8 % 16);
}

struct Look {
    const char* label;
    std::string name;
    Bytes bytes;
    std::vector<std::string> anomalies; // the whole of each anomaly expected, in order
};

std::vector<Look> looks() {
    const Bytes ship16 = screen_of(16);
    const Bytes ship17 = screen_of(17);
    // The header palette's colour 6 made yellow: a change only where the palette is used.
    const Bytes yellow = artport_test::with_byte(ship16, 16 + 3 * 6 + 1, 170);
    return {
        {"a changed header palette in version 3",
         "V3.PCX",
         artport_test::with_byte(yellow, 1, 3),
         {}},
        {"an empty header palette",
         "EMPTY.PCX",
         test::make_pcx_16(640, 350, 640, 350, stripes),
         {}},
        {"a planar picture taller than its mode",
         "TALL.PCX",
         test::make_pcx_16(640, 400, 640, 350, stripes),
         {"the picture is 640 x 400 pixels: mode 16 shows at most 640 x 350, the rest is cut"}},
        {"a mode-17 picture of another size",
         "SMALL.PCX",
         artport_test::with_u16(ship17, 10, 399),
         {"the picture is 640 x 400 pixels: mode 17 takes every picture as one screen of "
          "640 x 480"}},
        {"a name the display reads no file for",
         "1SHIP.PCX",
         ship17,
         {"the display of mode 17 draws nothing: a name beginning with a digit, for which the "
          "display reads no file"}},
        {"a cut mode-17 picture",
         "CUT.PCX",
         Bytes(ship17.begin(), ship17.begin() + 128 + 4 * 240),
         {"the run-length data ends after 240 of 480 lines: the rest of the screen stays black"}},
    };
}

TEST(PcxInfo, EachLookNamesExactlyItsAnomalies) {
    for (const Look& look : looks()) {
        const auto report = artport::describe_pcx(look.name, {look.bytes, true});
        EXPECT_EQ(report.kind, "PCX picture");
        EXPECT_EQ(report.anomalies, look.anomalies) << look.label;
    }
}

// Mode 19's colours come from the palette file; the block at the end of the picture only
// differs where the registers would hold another colour, not in the two low bits they drop,
// and is not looked for in a file read only in part.
TEST(PcxInfo, Mode19sBlockIsComparedAsTheRegistersHoldIt) {
    test::TempDir dir;
    const test::CurrentFolder in(dir.path());
    const auto vga = artport::mode_palette(*artport::find_mode(19));
    test::write_file(dir / "SHIP.p13", artport::palette_file(vga));
    const Bytes sound = screen_of(19); // its block holds the same colours
    const std::size_t block = sound.size() - 768;
    ASSERT_EQ(vga[15], (artport::Rgb{255, 255, 255}));
    const struct {
        const char* label;
        Bytes bytes;
        bool complete;
        std::size_t anomalies;
    } cases[] = {
        {"the same colours", sound, true, 0},
        {"colour 15 in the low bits", artport_test::with_byte(sound, block + 3 * 15, 0xFD), true,
         0},
        {"colour 15 another colour", artport_test::with_byte(sound, block + 3 * 15, 0xF0), true, 1},
        {"a file read in part", artport_test::with_byte(sound, block + 3 * 15, 0xF0), false, 0},
        {"no block", Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(block - 1)),
         true, 0},
    };
    for (const auto& c : cases) {
        const auto report = artport::describe_pcx("SHIP.PCX", {c.bytes, c.complete});
        EXPECT_EQ(report.anomalies.size(), c.anomalies) << c.label;
    }
    const auto other = artport::describe_pcx(
        "SHIP.PCX", {artport_test::with_byte(sound, block + 3 * 15, 0xF0), true});
    ASSERT_EQ(other.anomalies.size(), 1u);
    EXPECT_EQ(other.anomalies[0],
              "the palette at the end of the file differs from SHIP.p13 in 1 of its 256 colours "
              "(colour 15 is 240 255 255 there, 255 255 255 in the palette file): the sprite "
              "cutter shows the palette file's, so colours will change");
}

} // namespace
