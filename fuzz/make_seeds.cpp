// Writes the first inputs of every fuzz target, made from the project's own sample files and
// a few small cases of the run-length code, each in the layout its target reads:
//     make_seeds OUTPUT_FOLDER
// gives OUTPUT_FOLDER/TARGET/NAME for each target (run_length, round_trip, ega_display,
// display_17_19, cga_convert, font_join, key_script, palette_text, artport, font_formats).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "artport/fonts/font_formats.h"
#include "artport/writers/png_writer.h"
#include "pc/font.h"
#include "pcx/pcx_header.h"
#include "samples/pcx_samples.h"
#include "samples/sample_pictures.h"
#include "samples/sample_set.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Bytes u16(std::size_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class Seeds {
public:
    explicit Seeds(fs::path folder) : folder_(std::move(folder)) {}
    void add(const std::string& target, const std::string& name, const Bytes& bytes) {
        const fs::path where = folder_ / target;
        fs::create_directories(where);
        std::ofstream out(where / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        ok_ = ok_ && static_cast<bool>(out.flush());
    }
    bool ok() const { return ok_; }

private:
    fs::path folder_;
    bool ok_ = true;
};

using Files = std::map<std::string, Bytes>;

// The code after the header; settings: drop or carry, line length, block size.
void run_length_seeds(Seeds& seeds, const Files& files) {
    const Bytes& ship16 = files.at(samples::picture_16_name(16));
    const Bytes code(ship16.begin() + pcx::HEADER_SIZE, ship16.begin() + pcx::HEADER_SIZE + 2000);
    seeds.add("run_length", "ship16_drop", join({{0}, u16(319), {255}, code}));
    seeds.add("run_length", "ship16_carry_small_blocks", join({{1}, u16(79), {6}, code}));
    // Single bytes, a run of C0h bytes, a lone byte, a count of 0 and a count byte at the end.
    seeds.add(
        "run_length", "edges",
        join({{0}, u16(4), {0}, {0xC1, 0x41, 0xC5, 0xC0, 0x3F, 0xC0, 0x07, 0xFF, 0x01, 0xC3}}));
    seeds.add("run_length", "run_past_line", join({{1}, u16(9), {2}, {0xFF, 0xAA, 0x01, 0xC2}}));
}

// Lines of the mode-16 scene: four planes of 80 bytes.
void round_trip_seeds(Seeds& seeds) {
    const samples::Canvas canvas = samples::picture_16_colours(samples::EGA_SCREENS[2]);
    for (const int y : {0, 100, 175, 349}) {
        seeds.add("round_trip", "ship16_line_" + std::to_string(y),
                  join({samples::scan_line(canvas, y, 4, 1), {79}}));
    }
    seeds.add("round_trip", "all_c0", join({Bytes(320, 0xC0), {0}}));
}

// Settings: the display mode in bits 0-1, the free memory of the second run in bits 2-4.
void ega_display_seeds(Seeds& seeds, const Files& files) {
    const std::pair<int, uint8_t> modes[] = {{13, 0 | 2 << 2}, {14, 1 | 5 << 2}, {16, 2 | 6 << 2}};
    for (const auto& [mode, settings] : modes) {
        const Bytes& picture = files.at(samples::picture_16_name(mode));
        seeds.add("ega_display", "ship" + std::to_string(mode), join({{settings}, picture}));
    }
    const Bytes& ship16 = files.at(samples::picture_16_name(16));
    seeds.add("ega_display", "header_only",
              join({{2}, Bytes(ship16.begin(), ship16.begin() + 128)}));
    seeds.add("ega_display", "short_header",
              join({{2}, Bytes(ship16.begin(), ship16.begin() + 100)}));
}

// Settings: bit 0 mode 19, bit 1 the caller's buffer, bit 2 a digit name, bits 3-5 the free
// memory, bit 6 any segment; the nine request bytes as the shell passes them; the palette's
// length and the palette; two name bytes (25 and 19 make the name PIC.PCX); a segment; the
// picture.
void display_17_19_seeds(Seeds& seeds, const Files& files) {
    const Bytes request_17{'D', 0, 0, 0, 79, 0, 29, 0, 0};
    const Bytes request_19{'D', 0, 0, 0, 39, 0, 24, 0, 0};
    const Bytes pic{25, 19};
    const Bytes& palette = files.at(samples::PALETTE_19_NAME);
    const Bytes& ship17 = files.at(samples::PICTURE_17_NAME);
    const Bytes& ship19 = files.at(samples::PICTURE_19_NAME);
    seeds.add("display_17_19", "ship17", join({{0}, request_17, u16(0), pic, u16(0), ship17}));
    seeds.add("display_17_19", "ship19",
              join({{1}, request_19, u16(palette.size()), palette, pic, u16(0), ship19}));
    seeds.add(
        "display_17_19", "ship19_window_xor_caller_buffer",
        join({{1 | 2}, {'D', 1, 0, 5, 30, 3, 20, 2, 1}, u16(700), palette, pic, u16(0), ship19}));
    seeds.add("display_17_19", "ship17_little_memory",
              join({{2 << 3}, {'D', 0, 1, 90, 200, 20, 10, 70, 0}, u16(0), pic, u16(0), ship17}));
    seeds.add("display_17_19", "digit_17", join({{4}, request_17, u16(0), pic, u16(0)}));
}

// Settings: the output mode in bits 0-1 (13, 14, 16, or a mode the converter refuses); the
// colour map; the CGA picture.
void cga_convert_seeds(Seeds& seeds, const Files& files) {
    seeds.add("cga_convert", "dump_13",
              join({{0}, {0, 3, 5, 15}, files.at(samples::CGA_DUMP_NAME)}));
    seeds.add("cga_convert", "packed_16",
              join({{2}, {1, 14, 4, 7}, files.at(samples::CGA_PACKED_NAME)}));
    seeds.add("cga_convert", "packed_runs",
              join({{1}, {0, 3, 5, 15}, {'p', 'q', 5, 0x55, 255, 3, 255, 0, 0}}));
}

// The lengths of the first and second font, then the three fonts.
void font_join_seeds(Seeds& seeds, const Files& files) {
    const Bytes& latin = files.at("LATIN.PIF");
    const Bytes& greek = files.at("GREEK.PIF");
    const Bytes& box = files.at("BOX.PIF");
    seeds.add("font_join", "samples",
              join({u16(latin.size()), u16(greek.size()), latin, greek, box}));
    Bytes other_rows = greek;
    other_rows[5] = 8;
    seeds.add("font_join", "rows_differ",
              join({u16(latin.size()), u16(other_rows.size()), latin, other_rows, box}));
}

// A settings byte (the kind of file in bits 0-2, the mode asked for in bits 3-5), then the
// file: a small PNG, the sample pictures in their modes, a sprite, a CGA picture, a font.
void artport_seeds(Seeds& seeds, const Files& files) {
    artport::IndexedPicture picture{16, 8, Bytes(128), {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}}, 6, 5};
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<uint8_t>(i * 7 % 3);
    }
    const auto png = artport::encode_png(picture);
    if (png) {
        seeds.add("artport", "png", join({{0}, png.value()}));
    }
    const std::pair<int, uint8_t> modes[] = {{13, 1}, {14, 2}, {16, 3}};
    for (const auto& [mode, mode_bits] : modes) {
        seeds.add("artport", "ship" + std::to_string(mode),
                  join({{static_cast<uint8_t>(1 | mode_bits << 3)},
                        files.at(samples::picture_16_name(mode))}));
    }
    seeds.add("artport", "ship17", join({{1 | 4 << 3}, files.at(samples::PICTURE_17_NAME)}));
    seeds.add("artport", "ship19", join({{1 | 5 << 3}, files.at(samples::PICTURE_19_NAME)}));
    Bytes sprite(2048);
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        sprite[i] = static_cast<uint8_t>(i * 13);
    }
    seeds.add("artport", "sprite_spe", join({{2}, sprite}));
    seeds.add("artport", "cga_packed", join({{5}, files.at(samples::CGA_PACKED_NAME)}));
    seeds.add("artport", "font", join({{6}, files.at("LATIN.PIF")}));
    seeds.add("artport", "palette", join({{7}, files.at(samples::PALETTE_19_NAME)}));
}

// A palette of each kind the text readers take, and an .act with its count.
void palette_text_seeds(Seeds& seeds) {
    const auto text = [](uint8_t format, const std::string& body) {
        Bytes bytes{format};
        bytes.insert(bytes.end(), body.begin(), body.end());
        return bytes;
    };
    seeds.add("palette_text", "gpl",
              text(0, "GIMP Palette\nName: sea\nColumns: 4\n# blues\n  0   0 170\tdeep\n"
                      " 85  85 255 light\r\n"));
    seeds.add("palette_text", "pal", text(1, "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 85\r\n"));
    seeds.add("palette_text", "hex", text(2, "000000\n#AA5500\nffffff\n"));
    Bytes act(1 + 772, 0);
    act[0] = 3;
    act[1] = 170;
    act[1 + 769] = 2;    // two colours
    act[1 + 770] = 0xFF; // none transparent
    act[1 + 771] = 0xFF;
    seeds.add("palette_text", "act", act);
}

// A settings byte (the format read, a sheet's cells), then a font: the sample font in each
// format, and a sheet of cells of 8 x 4.
void font_formats_seeds(Seeds& seeds, const Files& files) {
    using artport::FontFormat;
    const auto latin = artport::read_font_bytes(files.at("LATIN.PIF"), {FontFormat::pif}, {});
    if (!latin) {
        return;
    }
    seeds.add("font_formats", "pif", join({{2}, files.at("LATIN.PIF")}));
    const std::pair<const char*, artport::FontFileKind> kinds[] = {
        {"bdf", {FontFormat::bdf}}, {"psf", {FontFormat::psf}}, {"raw16", {FontFormat::raw, 16}}};
    const uint8_t settings[] = {0, 1, 5};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const auto bytes = artport::font_file_bytes(latin.value(), kinds[i].second, "latin", {});
        if (bytes) {
            seeds.add("font_formats", kinds[i].first, join({{settings[i]}, bytes.value()}));
        }
    }
    const auto sheet = artport::font_file_bytes(latin.value(), {FontFormat::sheet}, "", {});
    if (sheet) {
        seeds.add("font_formats", "sheet",
                  join({{static_cast<uint8_t>(6 | 7 << 3 | 3 << 6)}, sheet.value()}));
    }
}

void key_script_seeds(Seeds& seeds) {
    seeds.add("key_script", "sprite_save",
              text("F5 F1 \"SHIP16\" Enter Enter Right Right 6 Enter shot box.png Space F2 "
                   "\"SHIP\" Enter Space F10 state end.txt"));
    seeds.add("key_script", "names",
              text("# comment\nShift+Left Ctrl+C Alt+X Alt+1 KP7 PgDn Del "
                   "F12 \"a b\" \"#\" Quote \" lead\" text t.txt attr a.txt"));
}

// A byte for the program, then the words of hostile_session_fuzz.cpp's vocabulary by number:
// loading and saving over pipes, full devices, read-only files and folders.
void hostile_session_seeds(Seeds& seeds) {
    seeds.add("hostile_session", "sprite_saves", {0,  3, 0,  28, 8,  8, 8,  11, 1,  30, 8,  11, 1,
                                                  31, 8, 11, 1,  32, 8, 11, 1,  33, 8,  11, 7});
    seeds.add("hostile_session", "sprite_pipes",
              {0, 3, 0, 29, 8, 11, 10, 6, 0, 34, 8, 8, 8, 11, 7});
    seeds.add("hostile_session", "converter",
              {1, 21, 35, 8, 22, 30, 8, 26, 22, 31, 8, 26, 21, 36, 8, 25, 27});
    seeds.add("hostile_session", "fonts_full", {2, 0, 1, 2, 4});
    seeds.add("hostile_session", "fonts_pipe", {2, 3, 1, 2, 0});
    seeds.add("hostile_session", "fonts_read_only", {2, 0, 1, 2, 5});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const auto fonts = pc::RomFonts::load(FONT_DIR);
    if (!fonts) {
        std::fprintf(stderr, "make_seeds: %s\n", fonts.error().c_str());
        return 1;
    }
    Files files;
    for (const auto& file : samples::sample_files(fonts.value())) {
        files[file.name] = file.bytes;
    }
    Seeds seeds{fs::path(argv[1])};
    run_length_seeds(seeds, files);
    round_trip_seeds(seeds);
    ega_display_seeds(seeds, files);
    display_17_19_seeds(seeds, files);
    cga_convert_seeds(seeds, files);
    font_join_seeds(seeds, files);
    key_script_seeds(seeds);
    palette_text_seeds(seeds);
    hostile_session_seeds(seeds);
    artport_seeds(seeds, files);
    font_formats_seeds(seeds, files);
    if (!seeds.ok()) {
        std::fprintf(stderr, "make_seeds: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
