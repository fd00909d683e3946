// The picture doctor's look at a PCX picture: its header set against what the display of the
// mode it is meant for draws, and a drawing of it by that display to see where the data ends.
#include <algorithm>
#include <optional>

#include "artport/commands/info_report.h"
#include "artport/views/display_colours.h"
#include "artport/views/file_pictures.h"
#include "artport/views/pcx_views.h"
#include "artport/writers/pcx_writer.h"
#include "formats/converter_header_palette.h"
#include "formats/palette_file.h"

namespace artport {

namespace {

// Sets a PCX header and its data against what the display of the intended mode draws, and gathers
// the differences as text. describe_pcx turns away a file too short for a header, then fills one
// Look that the checks read and through which they append to the same report. No check stops a
// later one, so one fault may show in several lines, in the order of the calls. The last check
// depends on the mode, since the colours come from different places.
constexpr uint8_t VERSION_WITHOUT_PALETTE = 3; // the header's palette is not to be used
constexpr std::size_t VGA_PALETTE_BLOCK = 769; // 0Ch and 256 colours of 8-bit values
constexpr uint8_t VGA_PALETTE_MARK = 0x0C;

std::string size_text(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Holds references to the name, the file and the report, so it must not outlive them. anomaly can
// be const and still append, because the constness of a Look does not reach the report it refers
// to.
struct Look {
    const std::string& name;
    const InputFile& file;
    pcx::PcxHeader header;
    DisplayMode mode;
    int width;  // x_max - x_min + 1, 16-bit
    int height; // y_max - y_min + 1
    InfoReport& report;

    void anomaly(const std::string& text) const { report.anomalies.push_back(text); }
};

void values(const Look& look) {
    const pcx::PcxHeader& h = look.header;
    look.report.values.push_back(
        "manufacturer " + std::to_string(h.manufacturer) + ", version " +
        std::to_string(h.version) + ", encoding " + std::to_string(h.encoding) +
        ", bits_per_pixel " + std::to_string(h.bits_per_pixel) + ", plane_count " +
        std::to_string(h.plane_count) + ", bytes_per_line " + std::to_string(h.bytes_per_line) +
        ", palette_info " + std::to_string(h.palette_info));
    look.report.values.push_back("x_min " + std::to_string(h.x_min) + ", y_min " +
                                 std::to_string(h.y_min) + ", x_max " + std::to_string(h.x_max) +
                                 ", y_max " + std::to_string(h.y_max) + " (" +
                                 size_text(look.width, look.height) + " pixels), h_res " +
                                 std::to_string(h.h_res) + ", v_res " + std::to_string(h.v_res));
    look.report.values.push_back("shown as meant in " + describe_mode(look.mode));
}

// The planes and bits of a pixel that the mode's display draws.
void check_kind(const Look& look) {
    const bool planar = look.mode.kind == ModeKind::planar;
    // Three cases follow from the two lines: planar is 1 bit in 4 planes, one byte a pixel is 8
    // bits in 1 plane, and the remaining kind is 1 bit in 1 plane.
    const int bits = look.mode.kind == ModeKind::byte_per_pixel ? 8 : 1;
    const int planes = planar ? 4 : 1;
    if (look.header.bits_per_pixel != bits || look.header.plane_count != planes) {
        look.anomaly("bits_per_pixel " + std::to_string(look.header.bits_per_pixel) + " in " +
                     std::to_string(look.header.plane_count) +
                     " planes: the displays draw 1 bit in 4 planes (modes 13, 14, 16), 1 bit "
                     "in 1 plane (mode 17) or 8 bits in 1 plane (mode 19)");
    }
}

void check_screen(const Look& look) {
    const pcx::PcxHeader& h = look.header;
    const std::string screen = size_text(look.mode.width, look.mode.height);
    // The header's resolution must equal the mode's screen in every mode, apart from the picture's
    // own size, which is tested next.
    if (h.h_res != look.mode.width || h.v_res != look.mode.height) {
        look.anomaly("h_res x v_res " + size_text(h.h_res, h.v_res) + ": mode " +
                     std::to_string(look.mode.number) + " expects " + screen +
                     (look.mode.kind == ModeKind::planar
                          ? " (its display lays the lines h_res / 8 bytes apart)"
                          : ""));
    }
    // A planar mode accepts a picture smaller than its screen, so only a larger one is told. The
    // other modes need the exact size: a 100 x 50 picture passes in mode 14 but is an anomaly in
    // mode 19.
    const bool fixed = look.mode.kind != ModeKind::planar;
    if (fixed ? look.width != look.mode.width || look.height != look.mode.height
              : look.width > look.mode.width || look.height > look.mode.height) {
        look.anomaly("the picture is " + size_text(look.width, look.height) + " pixels: mode " +
                     std::to_string(look.mode.number) +
                     (fixed ? " takes every picture as one screen of " + screen
                            : " shows at most " + screen + ", the rest is cut"));
    }
}

void check_line_bytes(const Look& look) {
    const int bpl = look.header.bytes_per_line;
    // Rounds up to whole bytes: 321 pixels of 1 bit need (321 + 7) / 8 = 41. The max counts a
    // bits_per_pixel of 0 as 1, so that the need does not come out as 0.
    const int needed = (look.width * std::max<int>(look.header.bits_per_pixel, 1) + 7) / 8;
    if (look.mode.kind != ModeKind::planar) {
        // Both are the bytes of a full screen line: 320 pixels of 8 bits, or 640 pixels of 1 bit.
        const int fixed = look.mode.kind == ModeKind::byte_per_pixel ? 320 : 80;
        if (bpl != fixed) {
            look.anomaly("bytes_per_line " + std::to_string(bpl) + ": mode " +
                         std::to_string(look.mode.number) + " takes lines of " +
                         std::to_string(fixed) + " bytes");
        }
        return;
    }
    // Odd and short are separate faults and both may be told: 39 bytes for 321 pixels is odd, and
    // less than the 41 needed.
    if (bpl % 2 != 0) {
        look.anomaly("bytes_per_line " + std::to_string(bpl) +
                     " is odd: PCX lines hold an even number of bytes");
    }
    if (bpl < needed) {
        look.anomaly("bytes_per_line " + std::to_string(bpl) + " is short: " +
                     std::to_string(look.width) + " pixels need " + std::to_string(needed));
    }
}

// Draws the picture as the mode's display does: it may refuse it, or the data may end first.
void check_data(const Look& look) {
    const PictureDrawing drawing = look.mode.kind == ModeKind::planar
                                       ? draw_ega(look.mode, look.file.bytes)
                                       : draw_twin(look.mode, look.name, look.file.bytes);
    // Two failures are kept apart: a display that refuses the picture has an error and no line
    // counts, while data that ends early still gives lines, with fewer complete than wanted.
    if (!drawing.lines) {
        look.anomaly("the display of mode " + std::to_string(look.mode.number) +
                     " draws nothing: " + drawing.lines.error());
    } else if (const LinesDrawn& lines = drawing.lines.value(); lines.complete < lines.wanted) {
        look.anomaly("the run-length data ends after " + std::to_string(lines.complete) + " of " +
                     std::to_string(lines.wanted) + " lines: the rest of the screen stays black");
    }
}

// The converter's own header colours: the sprite cutter does not use them, but other viewers
// show its colour 6 as they stand there, and not as the display does.
void note_converter_palette(const Look& look) {
    const std::size_t odd = formats::CONVERTER_ODD_COLOUR;
    const auto& bytes = formats::CONVERTER_HEADER_PALETTE;
    // The mode's palette is indexed by colour, the header's by byte: colour n starts at byte 3 *
    // n, red first.
    const Rgb shown = mode_palette(look.mode)[odd];
    look.report.values.push_back(
        "header_palette: the converter's, which the sprite cutter does not use; other viewers "
        "will show colour 6 as " +
        std::to_string(bytes[3 * odd]) + "," + std::to_string(bytes[3 * odd + 1]) + "," +
        std::to_string(bytes[3 * odd + 2]) + " (mode " + std::to_string(look.mode.number) +
        " shows it as " + colour_text(shown.r, shown.g, shown.b) + ")");
}

// The 16 colours of the header against the mode's, where the header's palette is meant to
// be used (not in version 3, not when it is empty).
void check_header_palette(const Look& look) {
    const auto& bytes = look.header.header_palette;
    // A palette of zeros only counts as not filled in; comparing it would report every colour of
    // the mode that is not black.
    const bool empty = std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    if (look.header.version == VERSION_WITHOUT_PALETTE || empty) {
        return;
    }
    // Tested before the comparison so that this known palette goes among the values and not the
    // anomalies, and so does not by itself raise the exit status.
    if (bytes == formats::CONVERTER_HEADER_PALETTE) {
        note_converter_palette(look);
        return;
    }
    // The loop runs over the mode's colours, so mode 17 compares just the first two. The mode must
    // have no more than the header's 16 colours, or the reads would pass its end; describe_pcx
    // keeps mode 19 away from here.
    const Palette shown = mode_palette(look.mode);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rgb given{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
        if (given != shown[i]) {
            look.anomaly("header_palette colour " + std::to_string(i) + " is " +
                         colour_text(given.r, given.g, given.b) + ": mode " +
                         std::to_string(look.mode.number) + " shows colour " + std::to_string(i) +
                         " as " + colour_text(shown[i].r, shown[i].g, shown[i].b) +
                         ", so colours will change");
        }
    }
}

// Mode 19 takes its colours from the palette file beside the picture; the 256-colour block
// other programs read at the end of the file is not used.
void check_palette_file(const Look& look) {
    const std::string palette_name = palette_name_for(look.name);
    const auto palette = read_palette_file(palette_name);
    if (!palette) {
        look.anomaly("no palette file " + palette_name +
                     " of 768 bytes: the sprite cutter shows mode 19's default colours");
        return;
    }
    const auto& bytes = look.file.bytes;
    // The block is found by counting back from the end, so a file that was not read whole cannot
    // be searched. The size test must precede the index, or the subtraction could wrap round; the
    // least size is 128 + 769 = 897 bytes.
    if (!look.file.complete || bytes.size() < pcx::HEADER_SIZE + VGA_PALETTE_BLOCK ||
        bytes[bytes.size() - VGA_PALETTE_BLOCK] != VGA_PALETTE_MARK) {
        return;
    }
    // Starts one byte after the mark, as the colours take 768 of the block's 769 bytes.
    const uint8_t* block = bytes.data() + bytes.size() - formats::PALETTE_FILE_BYTES;
    int differing = 0;
    int first = -1;
    for (int i = 0; i < 256; ++i) {
        const Rgb shown = palette.value()[static_cast<std::size_t>(i)];
        const uint8_t* c = block + 3 * i;
        // Each value goes to the DAC's scale and back before comparing, so a difference too fine
        // for the DAC is not counted as a changed colour.
        const Rgb kept{dac_to_8bit(dac_from_8bit(c[0])), dac_to_8bit(dac_from_8bit(c[1])),
                       dac_to_8bit(dac_from_8bit(c[2]))};
        if (kept != shown) {
            ++differing;
            // Keeps the lowest differing number; -1 means none yet, and it is used as an index
            // only when differing is above 0.
            first = first < 0 ? i : first;
        }
    }
    if (differing > 0) {
        // The message quotes the bytes as they stand in the file, not the rounded values that were
        // compared.
        const uint8_t* c = block + 3 * first;
        const Rgb shown = palette.value()[static_cast<std::size_t>(first)];
        look.anomaly("the palette at the end of the file differs from " + palette_name + " in " +
                     std::to_string(differing) + " of its 256 colours (colour " +
                     std::to_string(first) + " is " + colour_text(c[0], c[1], c[2]) + " there, " +
                     colour_text(shown.r, shown.g, shown.b) +
                     " in the palette file): the sprite cutter shows the palette file's, so "
                     "colours will change");
    }
}

} // namespace

std::string colour_text(uint8_t r, uint8_t g, uint8_t b) {
    return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
}

InfoReport describe_pcx(const std::string& name, const InputFile& file) {
    InfoReport report{"PCX picture", {}, {}};
    if (file.bytes.size() < pcx::HEADER_SIZE) {
        report.anomalies.push_back(std::to_string(file.bytes.size()) +
                                   " bytes, shorter than the 128-byte header: the sprite cutter "
                                   "refuses the file");
        return report;
    }
    // first<> does not itself check that enough bytes are there, so the size test above has to
    // come before it.
    const auto header = pcx::parse_header(std::span(file.bytes).first<pcx::HEADER_SIZE>());
    // The casts wrap the size to 16 bits: x_min 10 with x_max 5 gives -4, which becomes 65532, so
    // a reversed rectangle is told as a picture too large for the screen.
    const Look look{name,
                    file,
                    header,
                    intended_mode(header),
                    static_cast<uint16_t>(header.x_max - header.x_min + 1),
                    static_cast<uint16_t>(header.y_max - header.y_min + 1),
                    report};
    values(look);
    check_kind(look);
    check_screen(look);
    check_line_bytes(look);
    check_data(look);
    // Mode 19 is checked against the palette file beside the picture, the other modes against the
    // 16 colours in the header.
    if (look.mode.kind == ModeKind::byte_per_pixel) {
        check_palette_file(look);
    } else {
        check_header_palette(look);
    }
    return report;
}

} // namespace artport
