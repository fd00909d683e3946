// Telling the kinds of file apart: by the extension of the file part of the name in any letter
// case, and for a name of no known extension by the first bytes; and how much of each kind is
// read.
#include <gtest/gtest.h>

#include "artport/readers/file_kind.h"
#include "artport/views/font_view.h"
#include "artport/views/pcx_views.h"
#include "formats/cga_screen.h"
#include "support/test_helpers.h"

namespace {

using artport::FileKind;

TEST(FileKind, TheExtensionOfTheFilePartDecides) {
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {
        {"SHIP.PCX", FileKind::pcx},
        {"ship.Pcx", FileKind::pcx},
        {"a.b.spe", FileKind::sprite},
        {"SHIP.SPH", FileKind::sprite},
        {"dir/ship.spm", FileKind::sprite},
        {"dir\\SHIP19.P13", FileKind::palette},
        {"SPACE.cga", FileKind::cga},
        {"LATIN.PIF", FileKind::font},
        {"dir/.pcx", FileKind::pcx},
        // Only the last extension counts.
        {"SHIP.PCX.png", FileKind::unknown},
        {"SHIP.pcx~", FileKind::unknown},
        // A dot in a folder's name is no extension of the file.
        {"pics.pcx/SHIP", FileKind::unknown},
        {"pics.spe\\SHIP", FileKind::unknown},
        {"PCX", FileKind::unknown},
        {"SHIP.", FileKind::unknown},
        {"", FileKind::unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(artport::kind_by_name(c.name), c.kind) << c.name;
    }
}

TEST(FileKind, TheFirstBytesDecideForANameOfNoKnownExtension) {
    const test::Bytes header_of_pcx = [] {
        test::Bytes bytes(128, 0);
        bytes[0] = 0x0A;
        return bytes;
    }();
    const struct {
        const char* label;
        test::Bytes bytes;
        FileKind kind;
    } cases[] = {
        {"a whole PCX header", header_of_pcx, FileKind::pcx},
        {"a PCX header cut short", test::Bytes(header_of_pcx.begin(), header_of_pcx.end() - 1),
         FileKind::unknown},
        {"128 bytes of another maker", test::Bytes(128, 0x0B), FileKind::unknown},
        {"the packed form", {'p', 'q'}, FileKind::cga},
        {"the packed form's p alone", {'p'}, FileKind::unknown},
        {"p not followed by q", {'p', 'p', 'q'}, FileKind::unknown},
        {"the screen dump's marker", {0xFD}, FileKind::cga},
        {"nothing", {}, FileKind::unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(artport::kind_by_content(c.bytes), c.kind) << c.label;
    }
}

// Each kind is read as far as the program that uses it reads it; a file of unknown kind as
// far as a PCX picture, the longest, so that its first bytes can still make it one.
TEST(FileKind, EachKindIsReadAsFarAsItsProgramReads) {
    EXPECT_EQ(artport::read_limit(FileKind::pcx), artport::PCX_READ_LIMIT);
    EXPECT_EQ(artport::read_limit(FileKind::unknown), artport::PCX_READ_LIMIT);
    EXPECT_EQ(artport::read_limit(FileKind::cga), formats::CGA_READ_BYTES);
    EXPECT_EQ(artport::read_limit(FileKind::font), artport::PIF_READ_LIMIT);
    // Past the largest sprite file and the palette file's 768 bytes, so a longer one is seen.
    EXPECT_GT(artport::read_limit(FileKind::sprite), 2048u);
    EXPECT_GT(artport::read_limit(FileKind::palette), 768u);
}

} // namespace
