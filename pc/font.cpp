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
#include <optional>
#include <string>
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
// The tables FreeType draws a TrueType glyph from.
constexpr std::array<const char*, 7> DRAWING_TABLES = {"cmap", "glyf", "head", "hhea",
                                                       "hmtx", "loca", "maxp"};
// Where the 'head' table keeps the whole file's checksum adjustment, which its own checksum
// counts as 0.
constexpr std::size_t HEAD_CHECKSUM_ADJUSTMENT = 8;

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
    constexpr std::size_t BLOCK_BYTES = 16384; // a multiple of 4: words never straddle blocks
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

// What is wrong with the file as one of the ROM fonts (the words for font_error), or nothing
// when it is a TrueType font whose tables all lie within it, each matching the checksum its
// table directory gives, with every table the glyphs are drawn from. A cut, a foreign file and
// damage inside a table are found here, at load, without FreeType, which reads the font itself
// only when its first glyph is drawn: a run that draws no character never starts it.
std::optional<std::string> font_trouble(const std::string& path, uint64_t& identity) {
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
    std::bitset<DRAWING_TABLES.size()> found;
    for (std::size_t entry = 0; entry < tables; ++entry) {
        const uint8_t* const at = directory.data() + SFNT_HEADER_BYTES + entry * SFNT_ENTRY_BYTES;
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
            found[t] = found[t] || tag == DRAWING_TABLES[t];
        }
    }
    for (std::size_t t = 0; t < DRAWING_TABLES.size(); ++t) {
        if (!found[t]) {
            return std::string("is damaged (it has no '") + DRAWING_TABLES[t] + "' table)";
        }
    }
    return std::nullopt;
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
Result<FontTable, std::string> find_font(const std::string& font_dir, const FontSource& source) {
    FontTable table;
    table.source = &source;
    table.path = font_dir + "/" + source.file_name;
    struct stat status {};
    if (::stat(table.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return fail("font " + std::string(source.file_name) + " not found in " + font_dir +
                    ": install the fonts-pc package");
    }
    if (const auto trouble = font_trouble(table.path, table.identity)) {
        return fail(font_error(source, font_dir, *trouble));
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

Result<RomFonts, std::string> RomFonts::load(const std::string& font_dir) {
    return load(font_dir, {});
}

Result<RomFonts, std::string> RomFonts::load(const std::string& font_dir,
                                             std::span<const PrerenderedFont> prerendered) {
    auto faces = std::make_unique<Faces>();
    const FontSource* const sources[] = {&CGA_FONT, &EGA_FONT, &VGA_FONT};
    for (size_t i = 0; i < faces->tables.size(); ++i) {
        auto table = find_font(font_dir, *sources[i]);
        if (!table) {
            return fail(table.error());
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
