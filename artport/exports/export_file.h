// artport export's work once its command line is checked: reads the file, lays its bytes out
// and writes them as a text to include or as the bytes alone.
#pragma once

#include <string>

#include "artport/exports/export_text.h"
#include "artport/exports/sprite_arrays.h"

namespace artport {

enum class ExportSource { sprite, palette, font };

struct ExportRequest {
    std::string input;
    std::string output;
    ExportSource source = ExportSource::sprite;
    Language language = Language::c;
    std::string name;    // a valid identifier
    SpriteExport sprite; // for a sprite: its layout, mask and shifts, which fit its kind
    bool far = false;
};

// The exit status: 0 when the output was written whole, 1 when the input could not be read or
// was unfit or the output could not be written (a message naming the file and the reason
// appended to err).
int make_export(const ExportRequest& request, std::string& err);

} // namespace artport
