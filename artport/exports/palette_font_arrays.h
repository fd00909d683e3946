// A .p13 palette file and a .PIF font as arrays: the palette's 768 DAC values, the font's
// header values as defines and its glyph records as the file holds them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "artport/exports/export_model.h"
#include "common/result.h"

namespace artport {

// The first 768 bytes of the palette file, 16 colours a block; fails for a shorter file.
common::Result<Export, std::string> palette_export(std::span<const uint8_t> bytes);

// The whole glyph records of the font, one block each, named by the character it draws (from
// 32 in a 96-character font, else from 0); fails for a font without one whole record.
common::Result<Export, std::string> font_export(std::span<const uint8_t> bytes);

} // namespace artport
