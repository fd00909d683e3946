// The commands that make files: a PNG into a PCX picture for a display mode, a PNG into a
// sprite file, and any of the programs' files into a PNG.
#pragma once

#include <string>

#include "artport/screen_picture.h"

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
int make_pcx(const PcxRequest& request, std::string& err);
int make_sprite(const SpriteRequest& request, std::string& err);
int make_png(const PngRequest& request, std::string& err);

} // namespace artport
