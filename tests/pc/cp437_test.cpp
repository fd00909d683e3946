// Code page 437 to Unicode and to UTF-8, checked on rows that are easy to get wrong.
#include "pc/cp437.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Cp437, BytesShowTheirPcCharacters) {
    const struct {
        uint8_t code;
        char32_t unicode;
        const char* utf8;
    } cases[] = {
        {0x00, U' ', " "},           // NUL shows blank
        {0x01, U'\u263A', "☺"},      // the control bytes show symbols
        {0x0A, U'\u25D9', "◙"},      // even line feed
        {0x41, U'A', "A"},           //
        {0x7F, U'\u2302', "⌂"},      // and DEL
        {0x80, U'\u00C7', "Ç"},      // two UTF-8 bytes
        {0xB3, U'\u2502', "│"},      //
        {0xC9, U'\u2554', "╔"},      //
        {0xCD, U'\u2550', "═"},      //
        {0xDB, U'\u2588', "█"},      //
        {0xE0, U'\u03B1', "α"},      //
        {0xFE, U'\u25A0', "■"},      //
        {0xFF, U'\u00A0', "\u00A0"}, // no-break space, not an ordinary one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::cp437_to_unicode(c.code), c.unicode) << int{c.code};
        EXPECT_EQ(pc::cp437_to_utf8(c.code), c.utf8) << int{c.code};
    }
}

TEST(Cp437, EveryByteHasItsOwnCharacterExceptTheTwoBlanks) {
    // 00h and 20h both show a space; every other byte shows a character of its own.
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        seen.insert(pc::cp437_to_unicode(static_cast<uint8_t>(code)));
    }
    EXPECT_EQ(seen.size(), 255u);
}

} // namespace
