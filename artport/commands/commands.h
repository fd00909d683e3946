// The commands that make files: a PNG into a PCX picture for a display mode, a PNG into a
// sprite file, and any of the programs' files into a PNG.
#pragma once

#include <cstddef>
#include <string>

#include "artport/colours/screen_picture.h"
#include "artport/views/display_modes.h"

namespace artport {

struct PcxRequest {
    std::string picture; // the PNG
    std::string output;  // the PCX file; in mode 19 its palette file goes beside it
    int mode = 0;
    Dither dither = Dither::none;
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
};

// Each returns the exit status: 0 when the file was written, 1 when an input could not be read
// or was unfit, or the output could not be written (a message naming the file and the reason
// appended to err), 2 for a request that does not fit the file. Every file is written whole or not
// at all.
// Whether a picture in the mode gets its palette file beside it (only the mode of 256 colours
// numbers them in a palette of its own).
bool writes_palette_file(const DisplayMode& mode);

int make_pcx(const PcxRequest& request, std::string& err);
int make_sprite(const SpriteRequest& request, std::string& err);
int make_png(const PngRequest& request, std::string& err);

} // namespace artport
