// Reading and writing BDF 2.1 bitmap fonts.
#include "artport/fonts/bdf_font_file.h"

#include <charconv>
#include <map>
#include <string_view>
#include <vector>

#include "artport/text_fields.h"

namespace artport {

namespace {

// Turns BDF text into a BitmapFont and back. BdfReader goes through the bytes once, line by line:
// read() takes the font's own lines and hands each STARTCHAR to take_glyph, which uses up the
// lines to ENDCHAR and passes the glyph to place(), where it is drawn into the font's cell and
// kept by character number. font() then spreads the kept glyphs over one unbroken run. The
// reader's helpers return a reason or nothing, and read() puts the line number before a reason.
// Writing builds the text in one string, each glyph in the full cell.
constexpr long long MAX_ENCODING = 0x10FFFF;
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// The words of a line, split at blanks.
std::vector<std::string_view> words_of(std::string_view line) {
    return fields_of(line, [](char c) { return c == ' ' || c == '\t'; });
}

// The whole word has to be the number: from_chars stops at the first character it cannot use, so
// "8.5" gives nothing, as do a leading plus and a value too large for long long.
std::optional<long long> whole_number(std::string_view word) {
    long long value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Bytes in hexadecimal, two digits each; none when a digit is not one.
std::optional<std::vector<uint8_t>> hex_bytes(std::string_view text, std::size_t count) {
    if (text.size() < 2 * count) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int digit = hex_value(text[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        // Digits past the wanted bytes are still checked, then dropped: with count 1, "3C00" gives
        // 3Ch. The high digit comes first, 3 and then 3 << 4 | 12.
        if (i < 2 * count) {
            bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] << 4 | digit);
        }
    }
    return bytes;
}

// A size and the offset of its lower left corner from the origin, y counted upwards. take_box
// keeps each number within 65536 of 0, so the sums in place() cannot overflow.
struct Box {
    long long width = 0, height = 0, x = 0, y = 0;
};

// A glyph as its lines give it, before it is placed in the font's cell.
struct BdfGlyph {
    // Stays -1 when the glyph has no ENCODING line, and place() then leaves the glyph out.
    long long encoding = -1;
    long long advance = -1; // none given: the cell's width
    std::optional<Box> box;
    std::vector<std::vector<uint8_t>> rows;
};

// Good for one read(), as at_ only moves forward. text_ and the lines and words cut from it are
// views, so the caller's bytes have to outlive the reader. take_glyph refuses to start before
// cell_ is set, and place() and font() rely on that when they dereference it.
class BdfReader {
public:
    explicit BdfReader(std::span<const uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    FontResult read();

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_number_ = 0;
    std::optional<Box> cell_;
    std::optional<std::array<uint8_t, 32>> pif_header_;
    std::map<long long, Glyph> glyphs_;

    bool next_line(std::string_view& line) {
        if (at_ >= text_.size()) {
            return false;
        }
        // The last line may lack its newline: find then gives npos, cut down to the text's size,
        // and at_ ends one past the end, which the test above takes as finished.
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        at_ = end + 1;
        ++line_number_;
        return true;
    }
    common::Failure<std::string> fault(const std::string& why) const {
        return common::fail("line " + std::to_string(line_number_) + ": " + why);
    }
    std::optional<std::string> take_box(const std::vector<std::string_view>& words, Box& box);
    std::optional<std::string> take_property(const std::vector<std::string_view>& words);
    std::optional<std::string> take_glyph(std::string_view start);
    std::optional<std::string> place(const BdfGlyph& glyph);
    FontResult font() const;
};

// Takes the four words after the keyword as width, height, x and y and ignores later ones. `box`
// is written only once all four are accepted; a size of 0 passes here.
std::optional<std::string> BdfReader::take_box(const std::vector<std::string_view>& words,
                                               Box& box) {
    std::optional<long long> values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        values[i] = i + 1 < words.size() ? whole_number(words[i + 1]) : std::nullopt;
        if (!values[i] || *values[i] < -65536 || *values[i] > 65536) {
            return std::string(words[0]) + " needs four whole numbers";
        }
    }
    box = Box{*values[0], *values[1], *values[2], *values[3]};
    if (box.width < 0 || box.height < 0) {
        return std::string(words[0]) + " of a negative size";
    }
    return std::nullopt;
}

// Other properties, and the ENDPROPERTIES line itself, come back as no fault. The header must be
// exactly 64 digits, with or without quotes.
std::optional<std::string> BdfReader::take_property(const std::vector<std::string_view>& words) {
    if (words.size() < 2 || words[0] != "PIF_HEADER") {
        return std::nullopt;
    }
    std::string_view value = words[1];
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    const auto bytes = value.size() == 64 ? hex_bytes(value, 32) : std::nullopt;
    if (!bytes) {
        return std::string("PIF_HEADER is not 32 bytes in hexadecimal");
    }
    pif_header_.emplace();
    std::copy(bytes->begin(), bytes->end(), pif_header_->begin());
    return std::nullopt;
}

// Shares next_line with read(), so after a glyph without fault the font's loop goes on behind
// ENDCHAR. Keywords it does not know, SWIDTH among them, are passed over.
std::optional<std::string> BdfReader::take_glyph(std::string_view start) {
    if (!cell_) {
        return std::string("STARTCHAR before FONTBOUNDINGBOX");
    }
    const auto start_words = words_of(start);
    const std::string name = start_words.size() > 1 ? printable(start_words[1]) : "";
    BdfGlyph glyph;
    std::string_view line;
    bool in_bitmap = false;
    while (next_line(line)) {
        const auto words = words_of(line);
        if (words.empty()) {
            continue;
        }
        // Tested before the bitmap rows, since after BITMAP the first word of any other line is
        // read as hexadecimal.
        if (words[0] == "ENDCHAR") {
            if (!glyph.box || glyph.rows.size() != static_cast<std::size_t>(glyph.box->height)) {
                return "glyph " + name + " has no BBX, or not as many BITMAP rows as it says";
            }
            return place(glyph);
        }
        if (words[0] == "STARTCHAR" || words[0] == "ENDFONT") {
            return "glyph " + name + " has no ENDCHAR";
        }
        if (in_bitmap) {
            const auto row =
                hex_bytes(words[0], static_cast<std::size_t>((glyph.box->width + 7) / 8));
            if (!row || glyph.rows.size() == static_cast<std::size_t>(glyph.box->height)) {
                return "glyph " + name + ": " + shown(line) +
                       " is not one of its rows of BITMAP in hexadecimal";
            }
            glyph.rows.push_back(*row);
        } else if (words[0] == "ENCODING") {
            const auto value = words.size() > 1 ? whole_number(words[1]) : std::nullopt;
            if (!value || *value < -1 || *value > MAX_ENCODING) {
                return "ENCODING needs a character number from 0 to " +
                       std::to_string(MAX_ENCODING) + " (or -1)";
            }
            glyph.encoding = *value;
        } else if (words[0] == "DWIDTH") {
            const auto value = words.size() > 1 ? whole_number(words[1]) : std::nullopt;
            if (!value || *value < 0 || *value > 65536) {
                return std::string("DWIDTH needs a width of 0 or more");
            }
            glyph.advance = *value;
        } else if (words[0] == "BBX") {
            Box box;
            if (auto why = take_box(words, box)) {
                return why;
            }
            glyph.box = box;
        } else if (words[0] == "BITMAP") {
            if (!glyph.box) {
                return "glyph " + name + ": BITMAP before its BBX";
            }
            in_bitmap = true;
        }
    }
    return "the file ends inside glyph " + name;
}

// The glyph's pixels in the font's cell: the bounding boxes say where its lower left corner
// stands from the origin.
std::optional<std::string> BdfReader::place(const BdfGlyph& glyph) {
    if (glyph.encoding < 0) {
        return std::nullopt; // a glyph of no character number
    }
    if (glyphs_.count(glyph.encoding) > 0) {
        return "character " + std::to_string(glyph.encoding) + " a second time";
    }
    const Box& cell = *cell_;
    const Box& box = *glyph.box;
    const auto cell_bytes = static_cast<std::size_t>((cell.width + 7) / 8);
    Glyph placed{static_cast<int>(glyph.advance < 0 ? cell.width : glyph.advance),
                 std::vector<uint8_t>(cell_bytes * static_cast<std::size_t>(cell.height), 0)};
    // Equal boxes have equal row lengths, so whole rows are copied. Bits past the width in a row's
    // last byte come along, where the pixel loop below would drop them.
    if (box.width == cell.width && box.height == cell.height && box.x == cell.x &&
        box.y == cell.y) {
        for (std::size_t r = 0; r < glyph.rows.size(); ++r) { // as they are, bit for bit
            std::copy(glyph.rows[r].begin(), glyph.rows[r].end(),
                      placed.rows.begin() + static_cast<std::ptrdiff_t>(r * cell_bytes));
        }
        glyphs_.emplace(glyph.encoding, std::move(placed));
        return std::nullopt;
    }
    // Rows run down while y runs up, so top is the gap between the two upper edges. For a cell 8 x
    // 16 at 0, -4 and a box 6 x 10 at 1, 0 the edges are 12 and 10: the glyph starts 2 rows down
    // and 1 column in.
    const long long left = box.x - cell.x;
    const long long top = (cell.y + cell.height) - (box.y + box.height);
    for (long long r = 0; r < box.height; ++r) {
        for (long long c = 0; c < box.width; ++c) {
            // Column 10 is bit 7 - 2 = 5 of byte 1. Clear pixels are skipped before the bounds
            // test, so a box may stick out of the cell as long as no set pixel does.
            if ((glyph.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c / 8)] >>
                     (7 - c % 8) &
                 1) == 0) {
                continue;
            }
            const long long x = left + c, y = top + r;
            if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) {
                return "character " + std::to_string(glyph.encoding) +
                       " reaches outside the FONTBOUNDINGBOX";
            }
            placed
                .rows[static_cast<std::size_t>(y) * cell_bytes + static_cast<std::size_t>(x / 8)] |=
                static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    glyphs_.emplace(glyph.encoding, std::move(placed));
    return std::nullopt;
}

// The map is ordered, so its ends are the lowest and highest characters: 65 and 70 alone give six
// places, the four between blank. read() has checked the length of that run before this allocates
// it.
FontResult BdfReader::font() const {
    if (glyphs_.empty()) {
        return common::fail(std::string("it has no glyph of a character number"));
    }
    BitmapFont font;
    font.width = static_cast<int>(cell_->width);
    font.height = static_cast<int>(cell_->height);
    font.first = static_cast<int>(glyphs_.begin()->first);
    font.pif_header = pif_header_;
    const Glyph blank = font.blank();
    font.glyphs.assign(static_cast<std::size_t>(glyphs_.rbegin()->first - font.first + 1), blank);
    for (const auto& [encoding, glyph] : glyphs_) {
        font.glyphs[static_cast<std::size_t>(encoding - font.first)] = glyph;
    }
    return font;
}

// Stops at the first fault, at ENDFONT or at the end of the text, so a missing ENDFONT is no
// fault. The first line may name any version 2.x.
FontResult BdfReader::read() {
    std::string_view line;
    if (!next_line(line) || line.substr(0, 12) != "STARTFONT 2.") {
        return common::fail(std::string("not a BDF font: it does not begin \"STARTFONT 2.1\""));
    }
    bool in_properties = false;
    while (next_line(line)) {
        const auto words = words_of(line);
        if (words.empty()) {
            continue;
        }
        std::optional<std::string> why;
        if (words[0] == "ENDFONT") {
            break;
        } else if (in_properties) {
            in_properties = words[0] != "ENDPROPERTIES";
            why = take_property(words);
        } else if (words[0] == "STARTPROPERTIES") {
            in_properties = true;
        } else if (words[0] == "FONTBOUNDINGBOX") {
            Box box;
            why = cell_ ? std::optional<std::string>("a second FONTBOUNDINGBOX")
                        : take_box(words, box);
            if (!why) {
                // The cell is checked before any glyph is placed, because place() allocates a
                // whole cell for each one.
                why = font_size_fault(box.width, box.height, 1);
            }
            cell_ = box;
        } else if (words[0] == "STARTCHAR") {
            why = take_glyph(line);
        }
        if (why) {
            return fault(*why);
        }
        // Glyphs numbered 0 and 1114111 are two records in the map but a run of 1114112 in font(),
        // over MAX_FONT_GLYPHS, so the span is checked as the glyphs arrive.
        if (cell_ && !glyphs_.empty()) {
            const long long span = glyphs_.rbegin()->first - glyphs_.begin()->first + 1;
            if (auto too_many = font_size_fault(cell_->width, cell_->height, span)) {
                return fault(*too_many);
            }
        }
    }
    return font();
}

void add_hex(std::string& text, uint8_t byte) {
    text += HEX_DIGITS[byte >> 4];
    text += HEX_DIGITS[byte & 15];
}

// "-artport-FAMILY-medium-r-normal--16-160-72-72-c-80-ibm-cp437": a name by X11's logical
// font description, of the cell's size at 72 dots an inch, so a point is a pixel.
std::string font_name(const BitmapFont& font, const std::string& family) {
    // A hyphen separates the fields of the name, so one inside the family would shift the fields
    // after it.
    std::string clean;
    for (const char c : family) {
        clean += (c == '-' || c == '"' || c < ' ' || c > '~') ? '_' : c;
    }
    const std::string h = std::to_string(font.height);
    return "-artport-" + (clean.empty() ? std::string("font") : clean) + "-medium-r-normal--" + h +
           "-" + h + "0-72-72-c-" + std::to_string(font.width) + "0-ibm-cp437";
}

} // namespace

FontResult read_bdf_font(std::span<const uint8_t> bytes) {
    return BdfReader(bytes).read();
}

FontBytes write_bdf_font(const BitmapFont& font, const std::string& family) {
    // A quarter of the cell lies below the baseline: 8 x 16 gives descent 4, ascent 12 and the box
    // "8 16 0 -4". The font and each glyph share this string, so place() can copy the rows
    // directly when the file is read back.
    const int descent = font.height / 4;
    const std::string w = std::to_string(font.width), h = std::to_string(font.height);
    const std::string box = w + " " + h + " 0 " + std::to_string(-descent) + "\n";
    std::string text = "STARTFONT 2.1\nFONT " + font_name(font, family) + "\nSIZE " + h +
                       " 72 72\nFONTBOUNDINGBOX " + box;
    text += "STARTPROPERTIES " + std::to_string(font.pif_header ? 3 : 2) + "\n";
    text += "FONT_ASCENT " + std::to_string(font.height - descent) + "\nFONT_DESCENT " +
            std::to_string(descent) + "\n";
    if (font.pif_header) {
        text += "PIF_HEADER \"";
        for (const uint8_t byte : *font.pif_header) {
            add_hex(text, byte);
        }
        text += "\"\n";
    }
    text += "ENDPROPERTIES\nCHARS " + std::to_string(font.glyphs.size()) + "\n";
    text.reserve(text.size() + font.glyphs.size() * (120 + font.glyph_bytes() * 3));
    const auto row_bytes = static_cast<std::size_t>(font.bytes_per_row());
    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        const Glyph& glyph = font.glyphs[g];
        const std::string code = std::to_string(font.first + static_cast<int>(g));
        // The scalable width, in thousandths of the point size (here the cell's height).
        const long long swidth = (glyph.advance * 1000LL + font.height / 2) / font.height;
        // The scalable width is rounded to the nearest: advance 8 in height 16 is (8000 + 8) / 16
        // = 500. Blank glyphs are written too, which keeps the numbers running on from font.first.
        text += "STARTCHAR char" + code + "\nENCODING " + code + "\nSWIDTH " +
                std::to_string(swidth) + " 0\nDWIDTH " + std::to_string(glyph.advance) +
                " 0\nBBX " + box + "BITMAP\n";
        for (std::size_t i = 0; i < glyph.rows.size(); ++i) {
            add_hex(text, glyph.rows[i]);
            if ((i + 1) % row_bytes == 0) {
                text += '\n';
            }
        }
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace artport
