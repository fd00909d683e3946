// Choosing characters of a font and laying its glyphs out in a format's places.
#include "artport/fonts/bitmap_font.h"

#include <algorithm>

namespace artport {

// Checks a font's size against the limits and picks, compares and places its glyphs, working on
// the font in memory without knowing any file format. The functions leave the font they are given
// unchanged and return copies, character numbers or a reason in words.
std::optional<std::string> font_size_fault(long long width, long long height, long long count) {
    if (width < 1 || height < 1) {
        return "glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels hold nothing";
    }
    if (width > MAX_GLYPH_WIDTH || height > MAX_GLYPH_HEIGHT) {
        return "glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels are larger than " + std::to_string(MAX_GLYPH_WIDTH) + " x " +
               std::to_string(MAX_GLYPH_HEIGHT);
    }
    // Both sizes are at least 1 here, so bytes is not 0 and can divide; dividing avoids a product
    // of count and bytes. At 2040 x 255 a glyph takes 65025 bytes, which allows 1032 glyphs.
    const auto bytes = static_cast<unsigned long long>((width + 7) / 8 * height);
    if (count < 0 || count > MAX_FONT_GLYPHS ||
        static_cast<unsigned long long>(count) > MAX_FONT_BYTES / bytes) {
        return std::to_string(count) + " glyphs of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels are more than artport takes";
    }
    return std::nullopt;
}

std::string characters_text(int first, int last) {
    return first == last ? "character " + std::to_string(first)
                         : "characters " + std::to_string(first) + " to " + std::to_string(last);
}

FontResult font_characters(const BitmapFont& font, int first, int count) {
    // Reckoned in long long, as first + count may pass the range of int.
    const long long last = static_cast<long long>(first) + count - 1;
    if (count < 1 || first < font.first || last > font.last()) {
        return common::fail("it has " + characters_text(font.first, font.last()) + ", not " +
                            characters_text(first, static_cast<int>(last)));
    }
    BitmapFont chosen = font;
    chosen.first = first;
    const auto from = font.glyphs.begin() + (first - font.first);
    chosen.glyphs.assign(from, from + count);
    return chosen;
}

bool is_blank(const Glyph& glyph) {
    return std::all_of(glyph.rows.begin(), glyph.rows.end(), [](uint8_t b) { return b == 0; });
}

std::optional<std::pair<int, int>> differing_advances(const BitmapFont& font) {
    const auto drawn = [](const Glyph& g) { return !is_blank(g); };
    const auto first = std::find_if(font.glyphs.begin(), font.glyphs.end(), drawn);
    // When no glyph is drawn, first is the end, this search covers nothing and first->advance is
    // not read.
    const auto other = std::find_if(first, font.glyphs.end(), [&](const Glyph& g) {
        return drawn(g) && g.advance != first->advance;
    });
    if (other == font.glyphs.end()) {
        return std::nullopt;
    }
    return std::pair{font.first + static_cast<int>(first - font.glyphs.begin()),
                     font.first + static_cast<int>(other - font.glyphs.begin())};
}

std::vector<Glyph> glyphs_in_places(const BitmapFont& font, int base, int slots) {
    std::vector<Glyph> places(static_cast<std::size_t>(slots), font.blank());
    const int count = static_cast<int>(font.glyphs.size());
    // With base 0 and 256 slots, 96 glyphs from character 32 start at place 32; 100 glyphs from
    // character 200 would end at 300, so they start at place 0.
    const int at = font.first >= base && font.first - base + count <= slots ? font.first - base : 0;
    std::copy(font.glyphs.begin(), font.glyphs.end(), places.begin() + at);
    return places;
}

} // namespace artport
