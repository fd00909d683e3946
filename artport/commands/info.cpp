// The picture doctor: reads each file, has the describer of its kind look at it, and prints
// what it found.
#include "artport/commands/info.h"

#include <algorithm>
#include <string_view>

#include "artport/commands/info_report.h"
#include "artport/palettes/binary_palettes.h"
#include "artport/readers/file_kind.h"
#include "artport/views/cga_view.h"
#include "artport/views/display_modes.h"
#include "artport/views/file_pictures.h"
#include "artport/views/font_view.h"
#include "artport/views/sprite_layouts.h"
#include "formats/cga_screen.h"
#include "formats/palette_file.h"

namespace artport {

namespace {

// Settles each file's kind by its name, or by its content when the name tells nothing, and lets
// one describer fill an InfoReport. Its values are plain facts and its anomalies are faults; print
// writes both, and whether there are anomalies decides between status 0 and 1. Reports are
// appended to out, and failures to read or recognise a file to err. describe_files works through
// the names in order and returns the worst status.
constexpr std::size_t JOINER_READS = 16000;

// The mode that saves sprites of that extension, described, or the numbers of the modes that do.
std::string capturing_modes(std::string_view extension) {
    // One predicate serves the count, the search and the list of numbers, so the three cannot
    // disagree. The search result may be dereferenced because the count has just shown that one
    // mode matches.
    const auto saves_it = formats::saving(extension);
    const auto count = std::count_if(DISPLAY_MODES.begin(), DISPLAY_MODES.end(), saves_it);
    if (count == 1) {
        return describe_mode(*std::find_if(DISPLAY_MODES.begin(), DISPLAY_MODES.end(), saves_it));
    }
    return "mode " + mode_numbers(saves_it);
}

InfoReport describe_sprite(const std::string& name, const InputFile& file) {
    // The layout comes from the name, not the bytes, which is what lets the file's real size be
    // held against the expected one below.
    const SpriteLayout layout = *sprite_layout_for(name);
    InfoReport report{"sprite file", {}, {}};
    const std::string side = std::to_string(layout.side);
    report.values.push_back(std::string(layout.extension) + ", " + side + " x " + side +
                            " pixels, " + std::to_string(file.bytes.size()) + " bytes");
    report.values.push_back("captured in " + capturing_modes(layout.extension));
    if (layout.kind == ModeKind::byte_per_pixel) {
        report.values.push_back("shown by artport png and sheet in " +
                                colours_beside(name).description);
    }
    // An incomplete read is an anomaly even if the bytes read happen to match the expected size.
    // The + in the message marks the number as a lower bound.
    if (file.bytes.size() != layout.size_bytes || !file.complete) {
        report.anomalies.push_back(std::to_string(file.bytes.size()) + (file.complete ? "" : "+") +
                                   " bytes: a " + layout.extension + " sprite file is " +
                                   std::to_string(layout.size_bytes) + " bytes");
    }
    return report;
}

InfoReport describe_palette(const InputFile& file) {
    InfoReport report{"palette file", {}, {}};
    report.values.push_back(std::to_string(file.bytes.size()) +
                            " bytes; 256 colours of 6-bit red, green, blue");
    report.values.push_back("the colours of a picture shown in " + describe_mode(*find_mode(19)));
    // This return has to come before the span below: first(768) on fewer bytes is undefined
    // behaviour. A file longer than 768 bytes is not an anomaly, and only its first 768 are
    // examined.
    if (file.bytes.size() < formats::PALETTE_FILE_BYTES) {
        report.anomalies.push_back(std::to_string(file.bytes.size()) +
                                   " bytes, shorter than the 768 the sprite cutter reads: it "
                                   "keeps mode 19's default colours");
        return report;
    }
    const std::string high =
        values_above_63(std::span(file.bytes).first(formats::PALETTE_FILE_BYTES));
    // Empty text means no value is above 63. Otherwise the finding is listed among the facts, and
    // the anomaly says what it means for the file.
    if (!high.empty()) {
        report.values.push_back(high);
        report.anomalies.push_back(EIGHT_BIT_PALETTE);
    }
    return report;
}

InfoReport describe_cga(const InputFile& file) {
    // The drawing is made for its by-products: whether the data was packed, how many bytes it
    // unpacked to and whether that was too many.
    const CgaDrawing drawing = draw_cga(*find_mode(13), file.bytes);
    InfoReport report{"CGA picture", {}, {}};
    report.values.push_back(std::string(drawing.packed ? "packed form" : "screen dump") + ", " +
                            std::to_string(file.bytes.size()) + (file.complete ? "" : "+") +
                            " bytes, 320 x 200 in four colours");
    report.values.push_back("shown by the converter in mode 13, 14 or 16 (artport png: mode 13)");
    // Too much and too little exclude each other, with a gap between them: a screen image of 16384
    // bytes is over the 16192 needed and under the 17000 held, so it gets neither message.
    if (drawing.overflow) {
        report.anomalies.push_back("the packed data unpacks to " +
                                   std::to_string(drawing.unpacked_bytes) +
                                   " bytes, more than the 17000 the converter holds: the rest "
                                   "is dropped");
    } else if (drawing.unpacked_bytes < formats::CGA_IMAGE_BYTES) {
        report.anomalies.push_back("the screen image is " + std::to_string(drawing.unpacked_bytes) +
                                   " bytes: the 200 lines need 16192, the converter shows black "
                                   "(or what its last picture left) in the rest");
    }
    // Kept apart from the chain above, since a file can be too long and also have one of the other
    // two faults.
    if (!file.complete) {
        report.anomalies.push_back("longer than the 17000 bytes the converter reads");
    }
    return report;
}

std::string marker_text(uint8_t marker) {
    const char* meaning = marker == PIF_96_CHARACTERS    ? " (96 characters)"
                          : marker == PIF_256_CHARACTERS ? " (256 characters, joined)"
                                                         : " (neither 96 nor 256 characters)";
    return "marker " + std::to_string(marker) + meaning;
}

// The tests are independent, so one font can collect several anomalies. It is called only after
// read_pif has accepted the file.
void font_anomalies(const PifFont& font, const InputFile& file, InfoReport& report) {
    // One byte of each record is not bitmap, so a record of 1 byte leaves nothing for the glyph's
    // pixels.
    if (font.record_bytes == 1) {
        report.anomalies.push_back("bytes_per_row x rows_per_character is 0: the glyphs have no "
                                   "pixels");
    }
    if (font.marker != PIF_96_CHARACTERS && font.marker != PIF_256_CHARACTERS) {
        report.anomalies.push_back("marker " + std::to_string(font.marker) +
                                   " in byte 6: the font joiner takes only 255 (96 characters), "
                                   "and writes 69 (256 characters)");
    }
    if (font.glyphs_present < font.glyphs_expected) {
        report.anomalies.push_back("holds " + std::to_string(font.glyphs_present) + " of its " +
                                   std::to_string(font.glyphs_expected) + " glyphs: they need " +
                                   std::to_string(font.glyphs_expected * font.record_bytes) +
                                   " bytes after the header, the file has " +
                                   std::to_string(file.bytes.size() - PIF_HEADER_BYTES));
    }
    const std::size_t size = file.bytes.size();
    // With records of 17 bytes the two whole sizes are 32 + 96 * 17 = 1664 and 32 + 256 * 17 =
    // 4384. Either passes, whatever the marker says; an incomplete read is not judged, because its
    // size is not the file's.
    const std::size_t size_96 = PIF_HEADER_BYTES + 96 * font.record_bytes;
    const std::size_t size_256 = PIF_HEADER_BYTES + 256 * font.record_bytes;
    if (file.complete && size != size_96 && size != size_256) {
        report.anomalies.push_back(
            std::to_string(size) + " bytes is neither 32 + 96 x " +
            std::to_string(font.record_bytes) + " (" + std::to_string(size_96) +
            ") nor 32 + 256 x " + std::to_string(font.record_bytes) + " (" +
            std::to_string(size_256) +
            "): the font joiner copies every byte after the header, so a join of it shifts the "
            "glyphs that follow");
    }
    // Applies only to the marker the joiner takes as input. Records of 167 bytes are enough to
    // reach it, as 96 of them and the header make 16064.
    if (font.marker == PIF_96_CHARACTERS && file.bytes.size() > JOINER_READS) {
        report.anomalies.push_back(std::to_string(file.bytes.size()) +
                                   " bytes: the font joiner reads only the first 16000");
    }
}

InfoReport describe_font(const InputFile& file) {
    InfoReport report{".PIF font", {}, {}};
    const auto font = read_pif(file.bytes);
    // A file read_pif refuses still gets a report, with the reason as its anomaly, so it ends in
    // status 1 and not 2.
    if (!font) {
        report.anomalies.push_back(font.error());
        return report;
    }
    const PifFont& f = font.value();
    report.values.push_back(
        std::to_string(file.bytes.size()) + " bytes; cell " + std::to_string(f.cell_width) + " x " +
        std::to_string(f.cell_height) + ", bytes_per_row " + std::to_string(f.bytes_per_row) +
        ", rows_per_character " + std::to_string(f.rows_per_character) + ", " +
        marker_text(f.marker) + ", glyph records of " + std::to_string(f.record_bytes) + " bytes");
    report.values.push_back("read by the font joiner; shown in no display mode");
    font_anomalies(f, file, report);
    return report;
}

void print(const std::string& name, const InfoReport& report, std::string& out) {
    out += name + ": " + report.kind + '\n';
    for (const std::string& line : report.values) {
        out += "  " + line + '\n';
    }
    for (const std::string& line : report.anomalies) {
        out += "  anomaly: " + line + '\n';
    }
    // The same test that makes describe_file return 0, so this line and the status agree.
    if (report.anomalies.empty()) {
        out += "  nothing wrong\n";
    }
}

// 0 when nothing is wrong with the file, 1 when something is, 2 when it cannot be read.
int describe_file(const std::string& name, std::string& out, std::string& err) {
    // The kind must be guessed from the name first, because the read limit depends on it and there
    // is no content yet.
    FileKind kind = kind_by_name(name);
    const auto file = read_input(name, read_limit(kind));
    if (!file) {
        err += "artport: " + file.error() + '\n';
        return 2;
    }
    // Content is consulted only when the name says nothing; a known extension is never overruled
    // by the bytes.
    if (kind == FileKind::unknown) {
        kind = kind_by_content(file.value().bytes);
    }
    InfoReport report;
    switch (kind) {
    case FileKind::pcx:
        report = describe_pcx(name, file.value());
        break;
    case FileKind::sprite:
        report = describe_sprite(name, file.value());
        break;
    case FileKind::palette:
        report = describe_palette(file.value());
        break;
    case FileKind::cga:
        report = describe_cga(file.value());
        break;
    case FileKind::font:
        report = describe_font(file.value());
        break;
    // Reached when neither name nor content gave a kind. Nothing goes to out, and the file counts
    // as one that could not be read.
    case FileKind::unknown:
        err += "artport: " + name +
               ": not a kind of file artport knows (.pcx, .spe, .sph, .spm, .p13, .cga, .pif)\n";
        return 2;
    }
    print(name, report, out);
    return report.anomalies.empty() ? 0 : 1;
}

} // namespace

int describe_files(const std::vector<std::string>& names, std::string& out, std::string& err,
                   const std::function<void()>& file_done) {
    int status = 0;
    for (const std::string& name : names) {
        // The statuses are ordered by gravity, so max keeps the worst: files giving 1, 2 and 0 end
        // in 2. A failed file does not stop the ones after it, and an empty list gives 0.
        status = std::max(status, describe_file(name, out, err));
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // a file that could not be read as well.
        if (file_done) {
            file_done();
        }
    }
    return status;
}

} // namespace artport
