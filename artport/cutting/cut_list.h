// A list of named cuts, one a line: "NAME X Y" or "NAME,X,Y", blanks and commas both between
// the three; a line that is empty or begins with "#" is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "artport/cutting/sprite_cuts.h"
#include "artport/views/display_modes.h"
#include "common/result.h"

namespace artport {

struct Cut {
    std::string name; // a sprite file in the working folder
    Spot at;
};

// The cuts of the list `text` (read from the file list_name) for the mode, every line checked:
// three fields, X and Y whole numbers the box reaches, NAME a file of the working folder with
// the mode's sprite extension and no other line's name (letter case aside, as DOS names go).
// Otherwise the first bad line: "CUTS.TXT: line 3: ..."; a list of no cuts is refused too.
common::Result<std::vector<Cut>, std::string>
read_cut_list(const std::string& list_name, std::string_view text, const DisplayMode& mode);

} // namespace artport
