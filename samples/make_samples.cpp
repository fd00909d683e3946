// Writes the sample pictures, palette, CGA pictures and fonts into a folder; the build runs
// it so that every build folder holds a set to try the programs on.
//     make_samples OUTPUT_FOLDER FONT_FOLDER
// FONT_FOLDER is where the PC's ROM fonts are, which the sample fonts are drawn from.
#include <cstdio>

#include "pc/font.h"
#include "samples/sample_set.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_samples OUTPUT_FOLDER FONT_FOLDER\n");
        return 2;
    }
    const auto fonts = pc::RomFonts::load(argv[2]);
    if (!fonts) {
        std::fprintf(stderr, "make_samples: %s\n", fonts.error().c_str());
        return 1;
    }
    const auto written = samples::write_sample_files(argv[1], samples::sample_files(fonts.value()));
    if (!written) {
        std::fprintf(stderr, "make_samples: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
