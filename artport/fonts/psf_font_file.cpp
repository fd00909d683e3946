// Reading PSF 1 and 2 fonts, writing PSF 2.
#include "artport/fonts/psf_font_file.h"

#include <algorithm>

namespace artport {

namespace {

// Converts between PSF bytes and a BitmapFont. The reader recognises the version by its magic and
// reduces either header to the same numbers (where the glyphs start, how many, their size), which
// glyphs_from checks against each other and against the file before it copies anything. The writer
// chooses a number of slots, has the glyphs put in their places and emits the header words in file
// order, then the rows.
constexpr uint8_t PSF1_MAGIC[] = {0x36, 0x04};
constexpr uint8_t PSF2_MAGIC[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::size_t PSF1_HEADER_BYTES = 4, PSF2_HEADER_BYTES = 32;
constexpr uint8_t PSF1_512_GLYPHS = 0x01;
constexpr int CONSOLE_GLYPHS = 256, CONSOLE_GLYPHS_LARGE = 512;

// Needs four bytes from `at` on; read_psf_font makes sure of a whole 32-byte header first. The top
// byte is widened to unsigned before its shift, as 0x80 << 24 does not fit an int. Bytes 20 00 00
// 00 give 32.
uint32_t word_at(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The inverse of word_at, lowest byte first: 32 goes out as 20 00 00 00.
void add_word(std::vector<uint8_t>& file, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        file.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Glyphs of `glyph_bytes` bytes, one after another from byte `at` of the file.
FontResult glyphs_from(std::span<const uint8_t> bytes, std::size_t at, long long count,
                       long long width, long long height, long long glyph_bytes) {
    // The sizes come in as long long, so that any 32-bit header word arrives unchanged and is
    // judged here, before the casts to int below.
    if (auto fault = font_size_fault(width, height, count)) {
        return common::fail(*fault);
    }
    if (count == 0) {
        return common::fail(std::string("its header says it holds no glyphs"));
    }
    BitmapFont font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    // The header states the glyph size twice, as pixels and as bytes; if the two disagree, each
    // glyph after the first would be cut at the wrong place.
    if (glyph_bytes != static_cast<long long>(font.glyph_bytes())) {
        return common::fail("its glyphs of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels are " +
                            std::to_string(font.glyph_bytes()) + " bytes each, not " +
                            std::to_string(glyph_bytes) + " as its header says");
    }
    const auto needed = static_cast<unsigned long long>(count) * font.glyph_bytes();
    // The first test guards the subtraction: with `at` past the end the unsigned difference would
    // wrap to a huge number and pass.
    if (at > bytes.size() || bytes.size() - at < needed) {
        return common::fail("cut short: its " + std::to_string(count) + " glyphs need " +
                            std::to_string(needed) + " bytes after the header, it has " +
                            std::to_string(bytes.size() > at ? bytes.size() - at : 0));
    }
    font.glyphs.reserve(static_cast<std::size_t>(count));
    for (long long g = 0; g < count; ++g) {
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at + g * font.glyph_bytes());
        // A PSF glyph has no width of its own, so its advance is the cell's width.
        font.glyphs.push_back(
            Glyph{font.width, {from, from + static_cast<std::ptrdiff_t>(font.glyph_bytes())}});
    }
    return font;
}

} // namespace

FontResult read_psf_font(std::span<const uint8_t> bytes) {
    // The length is tested first, so that neither the comparison nor the header bytes are read
    // past the end.
    if (bytes.size() >= PSF1_HEADER_BYTES &&
        std::equal(std::begin(PSF1_MAGIC), std::end(PSF1_MAGIC), bytes.begin())) {
        // Only the lowest bit of the mode byte is looked at; the others do not change how the
        // glyphs are read.
        const int count = bytes[2] & PSF1_512_GLYPHS ? CONSOLE_GLYPHS_LARGE : CONSOLE_GLYPHS;
        // At 8 pixels a row is one byte, so byte 3 is both the height and the bytes a glyph: 16
        // means 256 glyphs of 16 bytes, 4096 from byte 4 on.
        return glyphs_from(bytes, PSF1_HEADER_BYTES, count, 8, bytes[3], bytes[3]);
    }
    if (bytes.size() < PSF2_HEADER_BYTES ||
        !std::equal(std::begin(PSF2_MAGIC), std::end(PSF2_MAGIC), bytes.begin())) {
        return common::fail(std::string("not a PSF font: it does not begin 36 04 (version 1) or "
                                        "72 B5 4A 86 (version 2) with a whole header"));
    }
    const uint32_t version = word_at(bytes, 4), header_bytes = word_at(bytes, 8);
    if (version != 0 || header_bytes < PSF2_HEADER_BYTES) {
        return common::fail("version " + std::to_string(version) + " with a header of " +
                            std::to_string(header_bytes) +
                            " bytes: artport reads version 0 of a header of 32 bytes or more");
    }
    // The glyphs start where the header says it ends, which skips the extra bytes of a longer one.
    // The header has bytes a glyph, height and width in that order, so the offsets run backwards
    // here.
    return glyphs_from(bytes, header_bytes, word_at(bytes, 16), word_at(bytes, 28),
                       word_at(bytes, 24), word_at(bytes, 20));
}

FontBytes write_psf_font(const BitmapFont& font) {
    const long long last = font.last();
    const bool numbered = font.first >= 0 && last < CONSOLE_GLYPHS_LARGE;
    const int count = static_cast<int>(font.glyphs.size());
    // Characters 32 to 127 get 256 slots, 200 to 299 get 512; a font reaching 519 is not numbered
    // and gets just as many slots as it has glyphs.
    const int slots = !numbered               ? count
                      : last < CONSOLE_GLYPHS ? CONSOLE_GLYPHS
                                              : CONSOLE_GLYPHS_LARGE;
    const auto places = glyphs_in_places(font, 0, slots);
    std::vector<uint8_t> file(std::begin(PSF2_MAGIC), std::end(PSF2_MAGIC));
    add_word(file, 0); // version
    add_word(file, PSF2_HEADER_BYTES);
    add_word(file, 0); // flags: no Unicode table
    add_word(file, static_cast<uint32_t>(slots));
    add_word(file, static_cast<uint32_t>(font.glyph_bytes()));
    add_word(file, static_cast<uint32_t>(font.height));
    add_word(file, static_cast<uint32_t>(font.width));
    file.reserve(file.size() + places.size() * font.glyph_bytes());
    // Only the rows are written: the advances are dropped, as the format has one width for the
    // whole font.
    for (const Glyph& glyph : places) {
        file.insert(file.end(), glyph.rows.begin(), glyph.rows.end());
    }
    return file;
}

} // namespace artport
