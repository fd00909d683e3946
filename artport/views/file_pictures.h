// Each kind of file as a picture, as the program that uses it shows it: a PCX picture on the
// sprite cutter's screen, a sprite file's pixels, a CGA picture on the converter's screen, a
// .PIF font as a sheet of its glyphs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

struct ViewRequest {
    int mode = 0;             // 0: the file's own mode (for a PCX, the one its header names)
    std::string palette_name; // a .p13 file for mode-19 colours, or empty
    bool labels = true;       // a font's sheet with its character numbers beside the cells
};

struct ViewFailure {
    std::string message; // names the file and the reason
    int status;          // 2 for a request that does not fit the file, 1 for a bad file
};

// The picture of the file `name`:
// - a PCX picture: the screen of the mode asked for, drawn as the sprite cutter's display of
//   that mode draws it; mode 19's colours from the palette asked for, else from the palette
//   file the sprite cutter looks for beside it, else mode 19's default colours;
// - a sprite file: its pixels, in the colours of its mode (a .spe sprite in mode 14 unless 13
//   or 16 is asked for; a .spm sprite in the palette asked for, else mode 19's default);
// - a CGA picture: the converter's screen in mode 13 (or 14, 16 when asked for) with its
//   default colour map;
// - a .PIF font: its glyphs sixteen a row, labelled with their character numbers unless
//   asked not to be.
common::Result<IndexedPicture, ViewFailure> picture_of_file(const std::string& name,
                                                            const ViewRequest& request);

// The mode a sprite of that extension is shown in by default: the mode the sprite cutter starts
// in when it saves that kind, else the first that does.
int own_sprite_mode(std::string_view extension);

// The file `name`, whatever its extension, as the sprite cutter's display draws a picture
// file it is given: the screen of the mode asked for (a mode's number), as for a PCX picture
// above.
common::Result<IndexedPicture, ViewFailure> picture_as_pcx(const std::string& name,
                                                           const ViewRequest& request);

// The colours a picture or a .spm sprite is shown in when no palette file is asked for: those
// of the palette file the sprite cutter would look for beside it (palette_name_for), or mode
// 19's default colours when there is none of 768 bytes.
struct ColoursBeside {
    Palette colours;
    std::string file;        // the palette file they are from, or empty for the defaults
    std::string description; // which colours, and for the defaults why
};
ColoursBeside colours_beside(const std::string& name);

// A palette file's 768 values, as the sprite cutter reads them, and whether the file holds
// more bytes after them (which it does not read).
struct DacTable {
    std::vector<uint8_t> values;
    bool longer = false;
};

// What is wrong with a palette file that holds values above 63: saved with 8-bit values, it
// shows other colours than its maker meant, the colour registers keeping the low 6 bits only.
constexpr const char* EIGHT_BIT_PALETTE =
    "values above 63: an 8-bit palette? the sprite cutter keeps only the low 6 bits";

// The first 768 bytes of a palette file when it holds them, else why not (naming it).
common::Result<DacTable, std::string> read_dac_table(const std::string& name);

// The 256 colours of a palette file when it holds its 768 bytes, else why not (naming it).
common::Result<Palette, std::string> read_palette_file(const std::string& name);

} // namespace artport
