// Renders the ROM font glyphs with FreeType in monochrome from the TrueType conversions of
// the IBM fonts, mapping each byte through code page 437: each glyph when it is first used,
// and FreeType started only then.
#include "pc/font.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_access.h"
#include "pc/cp437.h"
#include "pc/freetype_library.h"

namespace pc {

namespace {

constexpr int GLYPH_COUNT = 256;
constexpr int CELL_WIDTH = 8;

// Which file gives which cell height, and at what pixel size it draws exactly that cell.
struct FontSource {
    const char* file_name;
    FT_UInt pixel_size;
    int cell_height;
};

constexpr FontSource CGA_FONT = {"Px_IBM_CGA.ttf", 8, 8};
constexpr FontSource EGA_FONT = {"Px_IBM_EGA8.ttf", 16, 14};
constexpr FontSource VGA_FONT = {"Px_IBM_VGA8.ttf", 16, 16};

// FreeType's functions once it has been started (every face and glyph comes after that).
const FreeTypeLibrary& started_freetype() {
    return *freetype_library();
}

struct LibraryCloser {
    void operator()(FT_Library library) const { started_freetype().Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { started_freetype().Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// The user's remedy for any font trouble is the package that carries the fonts.
std::string font_error(const FontSource& source, const std::string& font_dir,
                       const std::string& what) {
    return "font " + std::string(source.file_name) + " in " + font_dir + " " + what +
           ": install the fonts-pc package";
}

// A number of count bytes stored most significant first, as TrueType stores them.
uint32_t big_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

constexpr uint32_t SFNT_TRUETYPE = 0x00010000;
constexpr uint32_t SFNT_APPLE = 0x74727565; // "true"
constexpr std::size_t SFNT_HEADER_BYTES = 12;
constexpr std::size_t SFNT_ENTRY_BYTES = 16; // tag, checksum, offset, length
constexpr uint32_t SFNT_MAX_TABLES = 64;
// The ROM fonts are some 70 KB each; a file many times that is no conversion of them.
constexpr std::size_t FONT_MAX_BYTES = 1024 * 1024;
// The tables FreeType draws a TrueType glyph from: the first REQUIRED_TABLES, which every
// font has, and 'OS/2', whose metrics it takes over those of 'hhea' when the font asks.
constexpr std::array<const char*, 8> DRAWING_TABLES = {"cmap", "glyf", "head", "hhea",
                                                       "hmtx", "loca", "maxp", "OS/2"};
constexpr std::size_t REQUIRED_TABLES = 7;
// Where the 'head' table keeps the whole file's checksum adjustment, which its own checksum
// counts as 0.
constexpr std::size_t HEAD_CHECKSUM_ADJUSTMENT = 8;
// The font is read this much at a time; a multiple of 4, so that no word of a table's
// checksum straddles two blocks.
constexpr std::size_t BLOCK_BYTES = 16384;

// A font file read a piece at a time where its table directory points, so that checking
// it takes a few kilobytes whatever its size.
class FontFile {
public:
    explicit FontFile(const std::string& path) {
        const auto opened = files::open_for_reading(path);
        struct stat status {};
        if (opened && ::fstat(opened.value(), &status) == 0) {
            fd_ = opened.value();
            size_ = static_cast<uint64_t>(status.st_size);
        } else if (opened) {
            ::close(opened.value());
        }
    }
    ~FontFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    uint64_t size() const { return size_; }
    // Fills `into` from `offset`; false when the file cannot give all of it.
    bool read_at(uint64_t offset, std::span<uint8_t> into) const {
        size_t got = 0;
        while (got < into.size()) {
            const ssize_t step = ::pread(fd_, into.data() + got, into.size() - got,
                                         static_cast<off_t>(offset + got));
            if (step < 0 && errno == EINTR) {
                continue;
            }
            if (step <= 0) {
                return false;
            }
            got += static_cast<size_t>(step);
        }
        return true;
    }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// The sum of the big-endian 32-bit words of `bytes` (a whole number of words), written so that
// the compiler sums several words at once.
uint32_t big_endian_sum(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        uint32_t word = 0;
        std::memcpy(&word, bytes.data() + at, 4);
        if constexpr (std::endian::native == std::endian::little) {
            word = __builtin_bswap32(word);
        }
        sum += word;
    }
    return sum;
}

// The TrueType checksum of a table: the sum of its big-endian 32-bit words, the last one
// padded with zeros; the 'head' table counts its checksum adjustment as 0. None when the
// table cannot be read.
std::optional<uint32_t> table_checksum(const FontFile& font, uint64_t offset, uint64_t length,
                                       bool head) {
    std::array<uint8_t, BLOCK_BYTES> block;
    uint32_t sum = 0;
    for (uint64_t start = 0; start < length; start += BLOCK_BYTES) {
        const std::size_t bytes =
            static_cast<std::size_t>(std::min<uint64_t>(BLOCK_BYTES, length - start));
        if (!font.read_at(offset + start, std::span(block.data(), bytes))) {
            return std::nullopt;
        }
        // The last word of the table is padded with zeros.
        const std::size_t words = (bytes + 3) / 4;
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(bytes),
                  block.begin() + static_cast<std::ptrdiff_t>(words * 4), uint8_t{0});
        sum += big_endian_sum(std::span(block.data(), words * 4));
        if (head && start == 0 && bytes >= HEAD_CHECKSUM_ADJUSTMENT + 4) {
            sum -= big_endian(block.data() + HEAD_CHECKSUM_ADJUSTMENT, 4);
        }
    }
    return sum;
}

// A hash (FNV-1a, 64 bits) of the file's size and its table directory: with every table
// checked against the directory's checksums, two files alike in these hold the same tables.
uint64_t file_identity(uint64_t size, std::span<const uint8_t> directory) {
    constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325;
    constexpr uint64_t FNV_PRIME = 0x100000001b3;
    uint64_t hash = FNV_OFFSET;
    for (int shift = 0; shift < 64; shift += 8) {
        hash = (hash ^ ((size >> shift) & 0xFF)) * FNV_PRIME;
    }
    for (const uint8_t byte : directory) {
        hash = (hash ^ byte) * FNV_PRIME;
    }
    return hash;
}

// Where a table lies in the file, as its directory entry gives it.
struct TableSpan {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Where each of DRAWING_TABLES lies, in that order: the first entry of its tag that is not
// empty, the one FreeType takes (it counts an empty table as missing); none for a table the
// file lacks.
using DrawingTables = std::array<std::optional<TableSpan>, DRAWING_TABLES.size()>;

// Where the drawing table `tag` lies (empty when the file lacks it).
TableSpan table_span(const DrawingTables& tables, std::string_view tag) {
    for (std::size_t t = 0; t < DRAWING_TABLES.size(); ++t) {
        if (tag == DRAWING_TABLES[t]) {
            return tables[t].value_or(TableSpan{});
        }
    }
    return {};
}

// One table of the font read through a block of the file that moves to where it is read, so
// that looking the glyphs up takes a few reads; a number is read only from within the table,
// wherever the file's own numbers point.
class TableReader {
public:
    TableReader(const FontFile& font, TableSpan table) : font_(font), table_(table) {}

    uint64_t length() const { return table_.length; }

    // The number of `count` bytes (1 to 4) at `at` in the table, most significant first; none
    // when they do not all lie within the table or cannot be read.
    std::optional<uint32_t> number(uint64_t at, std::size_t count) {
        if (at > table_.length || count > table_.length - at) {
            return std::nullopt;
        }
        if (at < start_ || at - start_ + count > filled_) {
            // Blocks lie at whole multiples of the block size in the table, but for a number
            // that straddles two.
            start_ = at - at % BLOCK_BYTES;
            if (at - start_ + count > BLOCK_BYTES) {
                start_ = at;
            }
            filled_ =
                static_cast<std::size_t>(std::min<uint64_t>(BLOCK_BYTES, table_.length - start_));
            if (!font_.read_at(table_.offset + start_, std::span(block_.data(), filled_))) {
                filled_ = 0;
                return std::nullopt;
            }
        }
        return big_endian(block_.data() + (at - start_), static_cast<int>(count));
    }

private:
    const FontFile& font_;
    TableSpan table_;
    uint64_t start_ = 0; // where in the table the block was read from
    std::size_t filled_ = 0;
    std::array<uint8_t, BLOCK_BYTES> block_;
};

// The bytes of code page 437 whose glyphs are blank by design: 00h and 20h, both drawn as the
// space, and FFh, the no-break space. Every other glyph has ink in each of the three fonts.
constexpr bool blank_by_design(int code) {
    return code == 0x00 || code == 0x20 || code == 0xFF;
}

// "DBh" for character DBh.
std::string character_name(int code) {
    char name[8];
    std::snprintf(name, sizeof name, "%02Xh", code);
    return name;
}

// A box in the font's units, its edges included.
struct Box {
    int x_min = 0;
    int y_min = 0;
    int x_max = 0;
    int y_max = 0;
};

// How the glyphs are found: the size of an entry of 'loca', the factor its offsets are stored
// divided by, the font's units to the em and the box every glyph lies in (from 'head'), and
// the number of glyphs (from 'maxp').
struct GlyphDirectory {
    std::size_t loca_entry_bytes = 0;
    uint64_t loca_unit = 0;
    uint32_t units_per_em = 0;
    Box font_box;
    uint32_t glyph_count = 0;
};

constexpr uint64_t HEAD_BYTES = 54;        // the renderer takes no shorter 'head' table
constexpr uint64_t HEAD_UNITS_PER_EM = 18; // the font's units to the em, which its scale follows
constexpr uint32_t MIN_UNITS_PER_EM = 16;
constexpr uint32_t MAX_UNITS_PER_EM = 16384;
constexpr uint64_t HEAD_BOX = 36;                 // x min, y min, x max, y max of all the glyphs
constexpr uint64_t HEAD_INDEX_TO_LOC_FORMAT = 50; // 0: 16-bit offsets halved, 1: 32-bit offsets
constexpr uint64_t MAXP_NUM_GLYPHS = 4;

// The box of four signed 16-bit numbers at `at`; none when they do not lie within the table.
std::optional<Box> box_at(TableReader& table, uint64_t at) {
    std::array<int, 4> edges{};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto edge = table.number(at + 2 * i, 2);
        if (!edge) {
            return std::nullopt;
        }
        edges[i] = static_cast<int16_t>(*edge);
    }
    return Box{edges[0], edges[1], edges[2], edges[3]};
}

// The glyph directory from 'head' and 'maxp', or what is wrong with them (a scale outside the
// one the renderer takes among them).
common::Result<GlyphDirectory, std::string> glyph_directory(const FontFile& font,
                                                            const DrawingTables& tables) {
    TableReader head(font, table_span(tables, "head"));
    if (head.length() < HEAD_BYTES) {
        return common::fail(std::string("is damaged (its 'head' table is too short)"));
    }
    const auto units = head.number(HEAD_UNITS_PER_EM, 2);
    if (!units || *units < MIN_UNITS_PER_EM || *units > MAX_UNITS_PER_EM) {
        return common::fail(
            std::string("is damaged (its 'head' table gives no units per em from ") +
            std::to_string(MIN_UNITS_PER_EM) + " to " + std::to_string(MAX_UNITS_PER_EM) + ")");
    }
    const auto format = head.number(HEAD_INDEX_TO_LOC_FORMAT, 2);
    const auto font_box = box_at(head, HEAD_BOX);
    if ((format != 0u && format != 1u) || !font_box) {
        return common::fail(
            std::string("is damaged (its 'head' table gives no glyph location format)"));
    }
    const auto glyph_count =
        TableReader(font, table_span(tables, "maxp")).number(MAXP_NUM_GLYPHS, 2);
    if (!glyph_count) {
        return common::fail(std::string("is damaged (its 'maxp' table is too short)"));
    }
    return GlyphDirectory{.loca_entry_bytes = format == 0u ? 2u : 4u,
                          .loca_unit = format == 0u ? 2u : 1u,
                          .units_per_em = *units,
                          .font_box = *font_box,
                          .glyph_count = *glyph_count};
}

// A Unicode subtable of 'cmap' in one of the two forms the fonts use: 4 (segments of the
// first 65536 characters) or 12 (groups of characters over all of Unicode). Both give ranges
// of characters: the first and the last character of range 0 lie at `firsts` and `lasts`,
// numbers of `number_bytes`, and those of each next range `stride` bytes on.
struct CharacterMap {
    uint32_t format = 0;
    uint64_t count = 0; // its ranges, all of them within 'cmap'
    uint64_t firsts = 0;
    uint64_t lasts = 0;
    uint64_t stride = 0;
    std::size_t number_bytes = 0;

    // Where a number of range `range` lies, from where that of range 0 does.
    uint64_t of(uint64_t range, uint64_t first) const { return first + range * stride; }
};

constexpr uint64_t CMAP_RECORDS = 4;        // after the version and the number of records
constexpr uint64_t CMAP_RECORD_BYTES = 8;   // platform, encoding, offset of the subtable
constexpr uint64_t CMAP4_END_CODES = 14;    // after format, length, language and 4 search words
constexpr uint64_t CMAP12_GROUPS = 16;      // after format, pad, length, language, group count
constexpr uint64_t CMAP12_GROUP_BYTES = 12; // first character, last character, first glyph

// Whether the ranges of `map` run in order, each beginning after the one before it ends:
// then each character lies in one range at most, and a binary search finds it as the renderer
// does.
bool in_order(TableReader& cmap, const CharacterMap& map) {
    int64_t last_before = -1;
    for (uint64_t range = 0; range < map.count; ++range) {
        const auto first = cmap.number(map.of(range, map.firsts), map.number_bytes);
        const auto last = cmap.number(map.of(range, map.lasts), map.number_bytes);
        if (!first || !last || int64_t{*first} <= last_before || *last < *first) {
            return false;
        }
        last_before = *last;
    }
    return true;
}

// The subtable of format 4 or 12 at `at`, if all of it lies within 'cmap' and its ranges
// run in order.
std::optional<CharacterMap> character_map_at(TableReader& cmap, uint64_t at) {
    const auto format = cmap.number(at, 2);
    CharacterMap map;
    if (format == 4u) {
        // The end codes, a pad, the start codes, the deltas and the range offsets.
        map.count = cmap.number(at + CMAP4_END_CODES - 8, 2).value_or(0) / 2;
        map = {4, map.count, at + CMAP4_END_CODES + 2 * map.count + 2, at + CMAP4_END_CODES, 2, 2};
        if (map.firsts + 6 * map.count > cmap.length()) {
            return std::nullopt;
        }
    } else if (format == 12u) {
        map.count = cmap.number(at + CMAP12_GROUPS - 4, 4).value_or(0);
        map = {12, map.count, at + CMAP12_GROUPS, at + CMAP12_GROUPS + 4, CMAP12_GROUP_BYTES, 4};
        if (map.firsts + CMAP12_GROUP_BYTES * map.count > cmap.length()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return in_order(cmap, map) ? std::optional(map) : std::nullopt;
}

// The subtable FreeType draws with: the last one for all of Unicode (platform 3 encoding 10,
// or platform 0 encoding 4), else the last one for Unicode (platform 3 encoding 1, or platform
// 0 but for its variation sequences, encoding 5). None when there is none, when it is of
// another form, or when it does not lie within the table or is out of order.
std::optional<CharacterMap> unicode_map(TableReader& cmap) {
    const uint32_t records = cmap.number(CMAP_RECORDS - 2, 2).value_or(0);
    std::optional<uint32_t> all_of_unicode;
    std::optional<uint32_t> unicode;
    for (uint32_t i = 0; i < records; ++i) {
        const uint64_t record = CMAP_RECORDS + i * CMAP_RECORD_BYTES;
        const auto platform = cmap.number(record, 2);
        const auto encoding = cmap.number(record + 2, 2);
        const auto offset = cmap.number(record + 4, 4);
        if (!platform || !encoding || !offset) {
            return std::nullopt;
        }
        if ((*platform == 3 && *encoding == 10) || (*platform == 0 && *encoding == 4)) {
            all_of_unicode = offset;
        }
        if ((*platform == 3 && (*encoding == 1 || *encoding == 10)) ||
            (*platform == 0 && *encoding != 5)) {
            unicode = offset;
        }
    }
    const auto at = all_of_unicode ? all_of_unicode : unicode;
    return at ? character_map_at(cmap, *at) : std::nullopt;
}

// The range of `map` that holds `c`, found by a binary search over the ranges' last
// characters; none when no range holds it.
std::optional<uint64_t> range_of(TableReader& cmap, const CharacterMap& map, char32_t c) {
    uint64_t low = 0;
    uint64_t high = map.count;
    while (low < high) {
        const uint64_t middle = low + (high - low) / 2;
        if (cmap.number(map.of(middle, map.lasts), map.number_bytes).value_or(0) < c) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const auto first = cmap.number(map.of(low, map.firsts), map.number_bytes);
    if (low == map.count || !first || c < *first) {
        return std::nullopt;
    }
    return low;
}

// The glyph a subtable of format 4 gives `c`: 0 for none.
uint32_t format4_glyph(TableReader& cmap, const CharacterMap& map, char32_t c) {
    const auto segment = range_of(cmap, map, c);
    if (!segment) {
        return 0;
    }
    const uint64_t deltas = map.firsts + 2 * map.count;
    const uint64_t range_offsets = deltas + 2 * map.count;
    const uint32_t start = cmap.number(map.of(*segment, map.firsts), 2).value_or(0);
    const uint32_t delta = cmap.number(deltas + 2 * *segment, 2).value_or(0);
    const uint32_t range_offset = cmap.number(range_offsets + 2 * *segment, 2).value_or(0);
    if (range_offset == 0) {
        return (c + delta) & 0xFFFF;
    }
    // The range offset counts from where it is stored, into the glyph array after it.
    const uint32_t glyph =
        cmap.number(range_offsets + 2 * *segment + range_offset + 2 * (c - start), 2).value_or(0);
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
}

// The glyph a subtable of format 12 gives `c`: 0 for none.
uint32_t format12_glyph(TableReader& cmap, const CharacterMap& map, char32_t c) {
    const auto group = range_of(cmap, map, c);
    if (!group) {
        return 0;
    }
    const uint32_t first = cmap.number(map.of(*group, map.firsts), 4).value_or(0);
    const uint64_t glyph =
        cmap.number(map.of(*group, map.firsts) + 8, 4).value_or(0) + uint64_t{c - first};
    return glyph > UINT32_MAX ? 0 : static_cast<uint32_t>(glyph);
}

// The glyph of each byte of code page 437 by the font's Unicode map (0 for none, and for the
// bytes blank by design, which are not looked up); none when the font has no map it can read.
std::optional<std::array<uint32_t, GLYPH_COUNT>> glyph_indices(const FontFile& font,
                                                               const DrawingTables& tables) {
    TableReader cmap(font, table_span(tables, "cmap"));
    const auto map = unicode_map(cmap);
    if (!map) {
        return std::nullopt;
    }
    std::array<uint32_t, GLYPH_COUNT> glyphs{};
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        if (!blank_by_design(code)) {
            const char32_t c = cp437_to_unicode(static_cast<uint8_t>(code));
            glyphs[code] =
                map->format == 4 ? format4_glyph(cmap, *map, c) : format12_glyph(cmap, *map, c);
        }
    }
    return glyphs;
}

// Where a glyph lies in 'glyf', from its offset and the next glyph's in 'loca'.
struct GlyphSpan {
    uint64_t start = 0;
    uint64_t end = 0;
};

// Where 'loca' puts each glyph of `glyphs` (all of them glyphs of the font), or what is wrong:
// a glyph outside 'glyf' or one of no bytes, named by the first character it is the glyph of.
common::Result<std::array<GlyphSpan, GLYPH_COUNT>, std::string>
glyph_spans(const FontFile& font, const DrawingTables& tables, const GlyphDirectory& directory,
            const std::array<uint32_t, GLYPH_COUNT>& glyphs) {
    TableReader loca(font, table_span(tables, "loca"));
    const uint64_t glyf_length = table_span(tables, "glyf").length;
    const std::size_t entry = directory.loca_entry_bytes;
    std::array<GlyphSpan, GLYPH_COUNT> spans{};
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        if (blank_by_design(code)) {
            continue;
        }
        const auto start = loca.number(uint64_t{glyphs[code]} * entry, entry);
        const auto end = loca.number((uint64_t{glyphs[code]} + 1) * entry, entry);
        spans[code] = {start.value_or(0) * directory.loca_unit,
                       end.value_or(0) * directory.loca_unit};
        if (!start || !end || spans[code].start > spans[code].end ||
            spans[code].end > glyf_length) {
            return common::fail("is damaged (its 'loca' table puts the glyph of character " +
                                character_name(code) + " outside its 'glyf' table)");
        }
        if (spans[code].start == spans[code].end) {
            return common::fail("is damaged (its glyph of character " + character_name(code) +
                                " is empty)");
        }
    }
    return spans;
}

constexpr uint64_t GLYPH_HEADER_BYTES = 10; // contours; x min, y min, x max, y max
constexpr uint64_t COMPONENT_MIN_BYTES = 6; // flags, glyph, two one-byte arguments
constexpr int COMPOSITE_GLYPH = -1;         // the number of contours of a composite glyph
// The flags of a point of a simple glyph.
constexpr uint32_t POINT_X_SHORT = 0x02; // x is one byte (else two, or none with X_SAME)
constexpr uint32_t POINT_Y_SHORT = 0x04; // y likewise
constexpr uint32_t POINT_REPEAT = 0x08;  // the next byte counts the further points it serves
constexpr uint32_t POINT_X_SAME = 0x10;  // with X_SHORT: the byte adds to x; without: x stays
constexpr uint32_t POINT_Y_SAME = 0x20;  // y likewise

// How one axis of a point is stored, by the bits of its flag.
struct Axis {
    uint32_t is_short;
    uint32_t is_same;
};
constexpr Axis X_AXIS = {POINT_X_SHORT, POINT_X_SAME};
constexpr Axis Y_AXIS = {POINT_Y_SHORT, POINT_Y_SAME};

// The bytes of the coordinate on `axis` of a point with `flag`.
uint64_t coordinate_bytes(uint32_t flag, Axis axis) {
    return (flag & axis.is_short) != 0 ? 1u : (flag & axis.is_same) != 0 ? 0u : 2u;
}

// The numbers of one glyph read one after another, never past its end. A copy reads on from
// where the cursor was.
class GlyphCursor {
public:
    GlyphCursor(TableReader& glyf, const GlyphSpan& glyph)
        : glyf_(&glyf), at_(glyph.start), end_(glyph.end) {}

    // The next number of `bytes` bytes; none past the glyph's end.
    std::optional<uint32_t> next(std::size_t bytes) {
        if (bytes > end_ - at_) {
            return std::nullopt;
        }
        at_ += bytes;
        return glyf_->number(at_ - bytes, bytes);
    }
    // Passes over `bytes` bytes; false when the glyph ends first.
    bool skip(uint64_t bytes) {
        if (bytes > end_ - at_) {
            return false;
        }
        at_ += bytes;
        return true;
    }

private:
    TableReader* glyf_;
    uint64_t at_;
    uint64_t end_;
};

// Calls `visit` with the flag of each of the `points` points whose flags `cursor` reads,
// a repeated flag once for each point it serves; false when the flags run past the glyph, a
// repeat past the last point, or `visit` says false.
template <typename Visit> bool each_flag(GlyphCursor& cursor, int points, Visit visit) {
    for (int point = 0; point < points;) {
        const auto flag = cursor.next(1);
        if (!flag) {
            return false;
        }
        const auto repeats =
            (*flag & POINT_REPEAT) != 0 ? cursor.next(1) : std::optional<uint32_t>(0);
        if (!repeats || point + 1 + static_cast<int>(*repeats) > points) {
            return false;
        }
        for (uint32_t k = 0; k <= *repeats; ++k, ++point) {
            if (!visit(*flag)) {
                return false;
            }
        }
    }
    return true;
}

// Whether the coordinates on `axis` that `coordinates` reads, one for each flag that `flags`
// reads, each a change from the last, all lie from `low` to `high`.
bool coordinates_within(GlyphCursor flags, int points, GlyphCursor coordinates, Axis axis, int low,
                        int high) {
    int64_t value = 0;
    return each_flag(flags, points, [&](uint32_t flag) {
        const uint64_t bytes = coordinate_bytes(flag, axis);
        const auto stored = bytes == 0 ? std::optional<uint32_t>(0) : coordinates.next(bytes);
        if (!stored) {
            return false;
        }
        value += bytes == 2                   ? static_cast<int16_t>(*stored)
                 : (flag & axis.is_same) != 0 ? int64_t{*stored}
                                              : -int64_t{*stored};
        return value >= low && value <= high;
    });
}

// The points of a simple glyph of `contours` contours, from the end points after its header
// (each contour's last point after the one before), with `cursor` moved past the
// instructions after them; none when they run past the glyph.
std::optional<int> point_count(GlyphCursor& cursor, int contours) {
    int last_point = -1;
    for (int contour = 0; contour < contours; ++contour) {
        const auto point = cursor.next(2);
        if (!point || static_cast<int16_t>(*point) <= last_point) {
            return std::nullopt;
        }
        last_point = static_cast<int16_t>(*point);
    }
    const auto instructions = cursor.next(2);
    if (!instructions || !cursor.skip(*instructions)) {
        return std::nullopt;
    }
    return last_point + 1;
}

// Whether the points of a simple glyph of `contours` contours, after its header, lie within
// its bytes as the renderer reads them (the end points, the instructions, a flag for every
// point and the coordinates the flags call for) and within its box.
bool points_within(GlyphCursor cursor, int contours, const Box& box) {
    const auto points = point_count(cursor, contours);
    if (!points) {
        return false;
    }
    const GlyphCursor flags = cursor;
    uint64_t x_bytes = 0;
    uint64_t y_bytes = 0;
    const bool flags_fit = each_flag(cursor, *points, [&](uint32_t flag) {
        x_bytes += coordinate_bytes(flag, X_AXIS);
        y_bytes += coordinate_bytes(flag, Y_AXIS);
        return true;
    });
    const GlyphCursor x = cursor;
    GlyphCursor y = cursor;
    return flags_fit && cursor.skip(x_bytes + y_bytes) && y.skip(x_bytes) &&
           coordinates_within(flags, *points, x, X_AXIS, box.x_min, box.x_max) &&
           coordinates_within(flags, *points, y, Y_AXIS, box.y_min, box.y_max);
}

// The box of the glyph at `glyph` when it has an outline to draw: a box of some width and
// height within the font's box, and points that lie within its bytes and its box, or (a
// composite glyph) room for a component.
std::optional<Box> outline_box(TableReader& glyf, const GlyphSpan& glyph, const Box& font_box) {
    GlyphCursor cursor(glyf, glyph);
    const auto contours = cursor.next(2);
    const auto box = box_at(glyf, glyph.start + 2);
    if (!contours || !box || !cursor.skip(GLYPH_HEADER_BYTES - 2) || box->x_min >= box->x_max ||
        box->y_min >= box->y_max || box->x_min < font_box.x_min || box->y_min < font_box.y_min ||
        box->x_max > font_box.x_max || box->y_max > font_box.y_max) {
        return std::nullopt;
    }
    const int count = static_cast<int16_t>(*contours);
    const bool drawn = count == COMPOSITE_GLYPH ? cursor.skip(COMPONENT_MIN_BYTES)
                                                : count > 0 && points_within(cursor, count, *box);
    return drawn ? box : std::nullopt;
}

// The box of the glyph of each character (but those blank by design) into `boxes`, the glyphs
// read in the order they lie in the file; the first character (in code order) whose glyph
// has no outline to draw, if any.
std::optional<int> outline_boxes(const FontFile& font, const DrawingTables& tables,
                                 const Box& font_box,
                                 const std::array<GlyphSpan, GLYPH_COUNT>& spans,
                                 std::array<std::optional<Box>, GLYPH_COUNT>& boxes) {
    std::array<int, GLYPH_COUNT> in_file_order{};
    std::iota(in_file_order.begin(), in_file_order.end(), 0);
    std::sort(in_file_order.begin(), in_file_order.end(),
              [&](int a, int b) { return spans[a].start < spans[b].start; });
    TableReader glyf(font, table_span(tables, "glyf"));
    for (const int code : in_file_order) {
        if (!blank_by_design(code)) {
            boxes[code] = outline_box(glyf, spans[code], font_box);
        }
    }
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        if (!blank_by_design(code) && !boxes[code]) {
            return code;
        }
    }
    return std::nullopt;
}

constexpr int FULL_BLOCK = 0xDB;
constexpr uint64_t HHEA_NUMBER_OF_H_METRICS = 34;
constexpr uint64_t HMTX_METRIC_BYTES = 4; // advance width, left side bearing

// The left side bearing 'hmtx' gives `glyph`, the first `metrics` glyphs with an advance
// width beside it and the rest without, as the renderer reads it: 0 where the table holds
// none. The renderer draws the glyph's box that far right of the cell's left edge.
int left_bearing(TableReader& hmtx, uint32_t metrics, uint32_t glyph) {
    if (metrics == 0) {
        return 0;
    }
    const uint64_t at = glyph < metrics
                            ? glyph * HMTX_METRIC_BYTES + 2
                            : metrics * HMTX_METRIC_BYTES + 2 * uint64_t{glyph - metrics};
    return static_cast<int16_t>(hmtx.number(at, 2).value_or(0));
}

// The first character (in code order) whose glyph, of box `boxes`, 'hmtx' places with some of
// it outside the cell's width, if any.
std::optional<int> first_outside_the_cell(const FontFile& font, const DrawingTables& tables,
                                          const GlyphDirectory& directory,
                                          const std::array<uint32_t, GLYPH_COUNT>& glyphs,
                                          const std::array<std::optional<Box>, GLYPH_COUNT>& boxes,
                                          const FontSource& source) {
    const uint32_t metrics = TableReader(font, table_span(tables, "hhea"))
                                 .number(HHEA_NUMBER_OF_H_METRICS, 2)
                                 .value_or(0);
    TableReader hmtx(font, table_span(tables, "hmtx"));
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        if (blank_by_design(code)) {
            continue;
        }
        const int64_t left = left_bearing(hmtx, metrics, glyphs[code]);
        const int64_t right = left + boxes[code]->x_max - boxes[code]->x_min;
        if (left < 0 || right * source.pixel_size > CELL_WIDTH * int64_t{directory.units_per_em}) {
            return code;
        }
    }
    return std::nullopt;
}

// Whether the glyph of the full block, of box `block`, which fills its cell, is the size of
// the cell at the pixel size the font is drawn at; else the font's scale is not the one its
// cells need, and some glyphs would fall outside them.
bool fills_the_cell(const Box& block, const GlyphDirectory& directory, const FontSource& source) {
    const int64_t units = directory.units_per_em;
    return int64_t{block.x_max - block.x_min} * source.pixel_size == CELL_WIDTH * units &&
           int64_t{block.y_max - block.y_min} * source.pixel_size == source.cell_height * units;
}

constexpr uint64_t HHEA_ASCENDER = 4; // then the descender
constexpr uint64_t OS2_FS_SELECTION = 62;
constexpr uint32_t OS2_USE_TYPO_METRICS = 0x80; // the renderer takes the typographic metrics
constexpr uint64_t OS2_TYPO_ASCENDER = 68;      // then the descender

// Whether the ascender and descender (signed 16-bit numbers at `at`) are the top and bottom
// of `block`.
bool edges_of(TableReader& table, uint64_t at, const Box& block) {
    const auto ascender = table.number(at, 2);
    const auto descender = table.number(at + 2, 2);
    return ascender && descender && static_cast<int16_t>(*ascender) == block.y_max &&
           static_cast<int16_t>(*descender) == block.y_min;
}

// The table whose ascender and descender are not the top and bottom of the full block, of box
// `block`, if any: the renderer puts the top of the cell at the ascender it takes (from
// 'hhea', or from 'OS/2' when the font asks for its typographic metrics), so the glyphs would
// be drawn above or below their cells.
std::optional<std::string> misplacing_table(const FontFile& font, const DrawingTables& tables,
                                            const Box& block) {
    TableReader hhea(font, table_span(tables, "hhea"));
    if (!edges_of(hhea, HHEA_ASCENDER, block)) {
        return "hhea";
    }
    TableReader os2(font, table_span(tables, "OS/2"));
    if (os2.length() > 0 &&
        (os2.number(OS2_FS_SELECTION, 2).value_or(0) & OS2_USE_TYPO_METRICS) != 0 &&
        !edges_of(os2, OS2_TYPO_ASCENDER, block)) {
        return "OS/2";
    }
    return std::nullopt;
}

// What keeps the glyphs of `spans` from being drawn in their cells (the words for
// font_error): a glyph without an outline, a full block not the cell's size, a cell whose top
// is not the full block's, a glyph placed across the cell's edge.
std::optional<std::string> outline_trouble(const FontFile& font, const DrawingTables& tables,
                                           const GlyphDirectory& directory,
                                           const std::array<uint32_t, GLYPH_COUNT>& glyphs,
                                           const std::array<GlyphSpan, GLYPH_COUNT>& spans,
                                           const FontSource& source) {
    std::array<std::optional<Box>, GLYPH_COUNT> boxes{};
    if (const auto code = outline_boxes(font, tables, directory.font_box, spans, boxes)) {
        return "is damaged (its glyph of character " + character_name(*code) + " has no outline)";
    }
    if (!fills_the_cell(*boxes[FULL_BLOCK], directory, source)) {
        return "is damaged (its glyph of character " + character_name(FULL_BLOCK) +
               " does not fill an 8 x " + std::to_string(source.cell_height) + " cell)";
    }
    if (const auto table = misplacing_table(font, tables, *boxes[FULL_BLOCK])) {
        return "is damaged (its '" + *table + "' table's ascender and descender are not the " +
               "top and bottom of the cell that character " + character_name(FULL_BLOCK) +
               " fills)";
    }
    if (const auto code = first_outside_the_cell(font, tables, directory, glyphs, boxes, source)) {
        return "is damaged (its 'hmtx' table places the glyph of character " +
               character_name(*code) + " across the edge of its cell)";
    }
    return std::nullopt;
}

// What keeps a character the programs draw from being drawn in its cell (the words for
// font_error), or nothing when every byte of code page 437 but those blank by design maps to
// a glyph of the font that lies within 'glyf', has an outline there and is placed within the
// cell of `source`, which the full block fills. Reads 'head', 'maxp', the Unicode map of
// 'cmap', 'loca', the glyphs, 'hhea' and 'hmtx', following the font's numbers only where they
// point within their tables.
std::optional<std::string> glyph_trouble(const FontFile& font, const DrawingTables& tables,
                                         const FontSource& source) {
    const auto directory = glyph_directory(font, tables);
    if (!directory) {
        return directory.error();
    }
    const auto glyphs = glyph_indices(font, tables);
    if (!glyphs) {
        return "is damaged (its 'cmap' table has no Unicode character map that can be read)";
    }
    for (int code = 0; code < GLYPH_COUNT; ++code) {
        if (!blank_by_design(code) &&
            ((*glyphs)[code] == 0 || (*glyphs)[code] >= directory.value().glyph_count)) {
            return "is damaged (it has no glyph for character " + character_name(code) + ")";
        }
    }
    const auto spans = glyph_spans(font, tables, directory.value(), *glyphs);
    if (!spans) {
        return spans.error();
    }
    return outline_trouble(font, tables, directory.value(), *glyphs, spans.value(), source);
}

// What is wrong with the tables of the directory's `entries` (the words for font_error), or
// nothing when each lies within the file and matches the checksum its entry gives; `tables`
// then says where each table the glyphs are drawn from lies.
std::optional<std::string> table_trouble(const FontFile& font, std::span<const uint8_t> entries,
                                         DrawingTables& tables) {
    for (std::size_t entry = 0; entry < entries.size(); entry += SFNT_ENTRY_BYTES) {
        const uint8_t* const at = entries.data() + entry;
        const std::string tag(reinterpret_cast<const char*>(at), 4);
        const uint32_t checksum = big_endian(at + 4, 4);
        const uint64_t offset = big_endian(at + 8, 4);
        const uint64_t length = big_endian(at + 12, 4);
        if (offset + length > font.size()) {
            return "cannot be read";
        }
        const auto sum = table_checksum(font, offset, length, tag == "head");
        if (!sum) {
            return "cannot be read";
        }
        if (*sum != checksum) {
            return "is damaged (its table '" + tag + "' does not match its checksum)";
        }
        for (std::size_t t = 0; t < DRAWING_TABLES.size(); ++t) {
            if (tag == DRAWING_TABLES[t] && length > 0 && !tables[t]) {
                tables[t] = TableSpan{offset, length};
            }
        }
    }
    return std::nullopt;
}

// What is wrong with the file as one of the ROM fonts (the words for font_error), or nothing
// when it is a TrueType font whose tables all lie within it, each matching the checksum its
// table directory gives, with every table the glyphs are drawn from, and a glyph with an
// outline for every character the programs draw. A cut, a foreign file, damage inside a table
// and tables that say no glyph is there are found here, at load, without FreeType, which reads
// the font itself only when its first glyph is drawn: a run that draws no character never
// starts it.
std::optional<std::string> font_trouble(const std::string& path, const FontSource& source,
                                        uint64_t& identity) {
    const FontFile font(path);
    if (!font.is_open()) {
        return "cannot be read";
    }
    if (font.size() > FONT_MAX_BYTES) {
        return "is larger than " + std::to_string(FONT_MAX_BYTES / 1024) +
               " KB, too large for one of the ROM fonts";
    }
    std::array<uint8_t, SFNT_HEADER_BYTES + SFNT_MAX_TABLES * SFNT_ENTRY_BYTES> directory{};
    if (!font.read_at(0, std::span(directory.data(), SFNT_HEADER_BYTES))) {
        return "cannot be read";
    }
    const uint32_t version = big_endian(directory.data(), 4);
    const uint32_t tables = big_endian(directory.data() + 4, 2);
    if ((version != SFNT_TRUETYPE && version != SFNT_APPLE) || tables == 0 ||
        tables > SFNT_MAX_TABLES ||
        !font.read_at(SFNT_HEADER_BYTES,
                      std::span(directory.data() + SFNT_HEADER_BYTES, tables * SFNT_ENTRY_BYTES))) {
        return "cannot be read";
    }
    identity = file_identity(
        font.size(), std::span(directory.data(), SFNT_HEADER_BYTES + tables * SFNT_ENTRY_BYTES));
    DrawingTables drawing;
    if (const auto trouble = table_trouble(
            font, std::span(directory.data() + SFNT_HEADER_BYTES, tables * SFNT_ENTRY_BYTES),
            drawing)) {
        return trouble;
    }
    for (std::size_t t = 0; t < REQUIRED_TABLES; ++t) {
        if (!drawing[t]) {
            return std::string("is damaged (it has no '") + DRAWING_TABLES[t] + "' table)";
        }
    }
    return glyph_trouble(font, drawing, source);
}

// Opens the face and sets the pixel size the cells are drawn at; null when FreeType cannot.
FaceHandle open_face(FT_Library library, const std::string& path, const FontSource& source) {
    FT_Face face = nullptr;
    if (started_freetype().New_Face(library, path.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    FaceHandle handle(face);
    if (started_freetype().Set_Pixel_Sizes(face, 0, source.pixel_size) != 0) {
        return nullptr;
    }
    return handle;
}

// Bit `column` (0 = leftmost) of row `row` of a one-bit-per-pixel bitmap.
bool bitmap_pixel(const FT_Bitmap& bitmap, unsigned row, unsigned column) {
    const unsigned stride = static_cast<unsigned>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    // A negative pitch stores the rows bottom first.
    const unsigned stored_row = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
    const uint8_t byte = bitmap.buffer[stored_row * stride + column / 8];
    return (byte & (0x80 >> (column % 8))) != 0;
}

// Copies the rendered glyph into its cell: the cell's top is the face's ascender, so the
// rows of a glyph that fills the font's full height land on rows 0 to cell_height - 1.
// Pixels outside the cell are dropped.
void place_glyph(const FT_GlyphSlot slot, int ascender, std::span<uint8_t> cell) {
    const FT_Bitmap& bitmap = slot->bitmap;
    // Wide arithmetic: a damaged face may report any offsets.
    const int64_t first_row = int64_t{ascender} - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int64_t y = first_row + row;
        if (y < 0 || y >= static_cast<int64_t>(cell.size())) {
            continue;
        }
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int64_t x = int64_t{slot->bitmap_left} + column;
            if (x >= 0 && x < CELL_WIDTH && bitmap_pixel(bitmap, row, column)) {
                cell[y] = static_cast<uint8_t>(cell[y] | (0x80 >> x));
            }
        }
    }
}

// Draws code point `c` into `cell`. A character the face lacks stays blank; false when the
// face has the character but cannot draw it in monochrome.
bool render_glyph(FT_Face face, int ascender, char32_t c, std::span<uint8_t> cell) {
    const FT_UInt index = started_freetype().Get_Char_Index(face, c);
    if (index == 0) {
        return true;
    }
    // The outlines of these fonts lie on the pixel grid at the sizes they are drawn at, so
    // the hinting programs change no pixel; they are skipped, which draws a glyph three
    // times as fast.
    if (started_freetype().Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_MONOCHROME) != 0) {
        return false;
    }
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        started_freetype().Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return false;
    }
    if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return false;
    }
    place_glyph(face->glyph, ascender, cell);
    return true;
}

// One font: where it is, and from its first glyph on its open face and the table of the
// glyphs drawn so far.
struct FontTable {
    const FontSource* source = nullptr;
    std::string path;
    bool opened = false; // the face was asked for (face stays null when FreeType failed)
    FaceHandle face;
    int ascender = 0;
    uint64_t identity = 0;
    // The glyphs the build drew from this very file, when it did: every cell is there.
    std::span<const uint8_t> prerendered;
    // Otherwise GLYPH_COUNT cells of cell_height rows, made with the first glyph asked for
    // and blank until drawn.
    std::vector<uint8_t> cells;
    std::bitset<GLYPH_COUNT> drawn;
};

// FreeType, started with the first face.
struct FreeType {
    LibraryHandle library;
    bool failed = false;
};

// Checks the font file and makes its blank table; nothing is drawn and FreeType is not asked.
common::Result<FontTable, std::string> find_font(const std::string& font_dir,
                                                 const FontSource& source) {
    FontTable table;
    table.source = &source;
    table.path = font_dir + "/" + source.file_name;
    struct stat status {};
    if (::stat(table.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return common::fail("font " + std::string(source.file_name) + " not found in " + font_dir +
                            ": install the fonts-pc package");
    }
    if (const auto trouble = font_trouble(table.path, source, table.identity)) {
        return common::fail(font_error(source, font_dir, *trouble));
    }
    // Byte 00h is blank; the table maps it to a space only for the text dumps.
    table.drawn.set(0);
    return table;
}

// Takes the glyphs drawn ahead of time from this very file, when they are among `prerendered`:
// then every glyph is there and the renderer is never needed for this font.
void take_prerendered(FontTable& table, std::span<const PrerenderedFont> prerendered) {
    for (const PrerenderedFont& font : prerendered) {
        if (font.cell_height == table.source->cell_height && font.identity == table.identity &&
            font.rows.size() == GLYPH_COUNT * static_cast<size_t>(font.cell_height)) {
            table.prerendered = font.rows;
            return;
        }
    }
}

// The face of the font, opened (and FreeType started) the first time a glyph is drawn; null
// when FreeType cannot read it, and then its glyphs stay blank.
FT_Face face_of(FreeType& freetype, FontTable& table) {
    if (table.opened) {
        return table.face.get();
    }
    table.opened = true;
    if (!freetype.library && !freetype.failed) {
        const FreeTypeLibrary* functions = freetype_library();
        FT_Library library = nullptr;
        freetype.failed = functions == nullptr || functions->Init_FreeType(&library) != 0;
        freetype.library.reset(library);
    }
    if (freetype.failed) {
        return nullptr;
    }
    table.face = open_face(freetype.library.get(), table.path, *table.source);
    if (table.face) {
        // The size metrics are in 1/64 pixel; FreeType rounds the ascender to whole pixels.
        table.ascender = static_cast<int>((table.face->size->metrics.ascender + 63) / 64);
    }
    return table.face.get();
}

// Draws the glyph of `code` into its cell the first time it is asked for. A glyph the face
// cannot draw in monochrome stays blank, like a character the face lacks.
void draw_once(FreeType& freetype, FontTable& table, uint8_t code, std::span<uint8_t> cell) {
    if (table.drawn.test(code)) {
        return;
    }
    table.drawn.set(code);
    FT_Face face = face_of(freetype, table);
    if (face == nullptr || !render_glyph(face, table.ascender, cp437_to_unicode(code), cell)) {
        std::fill(cell.begin(), cell.end(), uint8_t{0});
    }
}

} // namespace

// FreeType is declared first so that it is closed after the faces it made.
struct RomFonts::Faces {
    FreeType freetype;
    std::array<FontTable, 3> tables;
};

RomFonts::RomFonts(std::unique_ptr<Faces> faces) : faces_(std::move(faces)) {}
RomFonts::RomFonts(RomFonts&&) noexcept = default;
RomFonts& RomFonts::operator=(RomFonts&&) noexcept = default;
RomFonts::~RomFonts() = default;

common::Result<RomFonts, std::string> RomFonts::load(const std::string& font_dir) {
    return load(font_dir, {});
}

common::Result<RomFonts, std::string> RomFonts::load(const std::string& font_dir,
                                                     std::span<const PrerenderedFont> prerendered) {
    auto faces = std::make_unique<Faces>();
    const FontSource* const sources[] = {&CGA_FONT, &EGA_FONT, &VGA_FONT};
    for (size_t i = 0; i < faces->tables.size(); ++i) {
        auto table = find_font(font_dir, *sources[i]);
        if (!table) {
            return common::fail(table.error());
        }
        take_prerendered(table.value(), prerendered);
        faces->tables[i] = std::move(table.value());
    }
    return RomFonts(std::move(faces));
}

uint64_t RomFonts::identity(int cell_height) const {
    if (faces_) {
        for (const FontTable& table : faces_->tables) {
            if (table.source->cell_height == cell_height) {
                return table.identity;
            }
        }
    }
    return 0;
}

bool RomFonts::renderer_started() const {
    return faces_ && faces_->freetype.library != nullptr;
}

std::span<const uint8_t> RomFonts::glyph(int cell_height, uint8_t character) const {
    if (!faces_) {
        return {};
    }
    for (FontTable& table : faces_->tables) {
        if (table.source->cell_height == cell_height) {
            const size_t height = static_cast<size_t>(cell_height);
            if (!table.prerendered.empty()) {
                return table.prerendered.subspan(character * height, height);
            }
            if (table.cells.empty()) {
                table.cells.assign(GLYPH_COUNT * height, 0);
            }
            const std::span<uint8_t> cell(table.cells.data() + character * height, height);
            draw_once(faces_->freetype, table, character, cell);
            return cell;
        }
    }
    return {};
}

} // namespace pc
