// The commands that make files: a PNG into a PCX picture for a display mode, a PNG into a
// sprite file, and any of the programs' files into a PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "artport/colours/screen_picture.h"
#include "artport/command.h"
#include "artport/picture.h"
#include "artport/views/display_modes.h"
#include "artport/views/sprite_layouts.h"
#include "artport/writers/whole_files.h"
#include "common/result.h"

namespace artport {

struct PcxRequest {
    std::string picture; // the PNG
    std::string output;  // the PCX file; in mode 19 its palette file goes beside it
    int mode = 0;
    Dither dither = Dither::none;
    std::string palette_name = {}; // mode 19: the game's .p13 whose colours to map to, or empty
    bool keep_distinct = false;
    std::string preview = {}; // a PNG of the picture beside its conversion, or empty
};

struct SpriteRequest {
    std::string picture;      // the PNG, 64 x 64 (32 x 32 for .spm)
    std::string output;       // .spe, .sph or .spm
    std::string palette_name; // .spm: the .p13 whose colour numbers to use, or empty
};

// The largest factor `artport png --scale` enlarges by.
constexpr int MAX_SCALE = 16;

// The largest picture a screen gives at 4:3 (mode 17's, and mode 14's and 16's stretched).
constexpr int LARGEST_SCREEN_WIDTH = 640;
constexpr int LARGEST_SCREEN_HEIGHT = 480;

// The most pixels a PNG artport writes may have: the largest screen at the largest scale, so
// that every screen, sprite and CGA picture goes out at every scale, with or without --aspect;
// only a font of large glyphs makes a sheet past it.
constexpr std::size_t MAX_PNG_PIXELS =
    std::size_t{LARGEST_SCREEN_WIDTH * MAX_SCALE} * (LARGEST_SCREEN_HEIGHT * MAX_SCALE);

struct PngRequest {
    std::string input;
    std::string output;
    int mode = 0;
    std::string palette_name;
    int scale = 1;
    bool aspect = false; // stretch the lines to the 4:3 picture the display showed
    bool labels = true;  // a font's sheet with the character numbers of its rows and columns
};

// Whether a picture in the mode gets its palette file beside it (only the mode of 256 colours
// numbers them in a palette of its own).
bool writes_palette_file(const DisplayMode& mode);

// Each returns the exit status: 0 when the file was written, 1 when an input could not be read
// or was unfit, or the output could not be written (a message naming the file and the reason
// appended to err), 2 for a request that does not fit the file. Every file is written whole or not
// at all.
int make_pcx(const PcxRequest& request, std::string& err);
int make_sprite(const SpriteRequest& request, std::string& err);
int make_png(const PngRequest& request, std::string& err);

// The steps the commands that make files share.

// "64 x 64"
std::string size_text(uint32_t width, uint32_t height);

// The PNG, no larger than max_width x max_height (which limit_text names in the refusal); a
// message on err when it cannot be had.
std::optional<RgbaPicture> load_png(const std::string& name, int max_width, int max_height,
                                    const std::string& limit_text, std::string& err);

// The colours of the palette file named, none when no name is given, or why it cannot be read.
common::Result<std::optional<Palette>, std::string> palette_if_named(const std::string& name);

// The sprite file a capture of the side x side picture writes, as `artport sprite` makes it:
// .spe and .sph in the nearest of their colours, .spm in colour numbers (see make_sprite).
std::vector<uint8_t> sprite_file_of(const SpriteLayout& layout, const RgbaPicture& picture,
                                    const std::optional<Palette>& palette);

} // namespace artport
