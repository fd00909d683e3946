// The palettes image editors and palette collections keep as text: the GIMP's .gpl, the JASC
// .pal and the .hex of one RRGGBB a line. Each reader takes the whole text (LF or CRLF line
// ends) and gives every colour it holds, however many, or the first fault, naming the file and
// the line; each writer gives the text of the colours, in order.
#pragma once

#include <string>
#include <string_view>

#include "artport/picture.h"
#include "common/result.h"

namespace artport {

// "GIMP Palette", then optional "Name:" and "Columns:" lines, "#" comments and blank lines,
// and a colour a line: red, green and blue (0 to 255) and an optional name.
common::Result<Palette, std::string> parse_gimp_palette(const std::string& name,
                                                        std::string_view text);
// "GIMP Palette", the title as its Name:, 16 columns, and each colour named by its number.
std::string gimp_palette_text(const Palette& colours, const std::string& title);

// "JASC-PAL", "0100", the number of colours, then that many lines of red, green and blue.
common::Result<Palette, std::string> parse_jasc_palette(const std::string& name,
                                                        std::string_view text);
// As the program of its origin writes it, with CRLF line ends.
std::string jasc_palette_text(const Palette& colours);

// A colour a line, six hexadecimal digits RRGGBB (a "#" before them and blank lines allowed).
common::Result<Palette, std::string> parse_hex_palette(const std::string& name,
                                                       std::string_view text);
// Lower-case digits, one colour a line.
std::string hex_palette_text(const Palette& colours);

} // namespace artport
