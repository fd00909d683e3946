// The .p13 and .act palettes: the same three bytes a colour, six bits or eight.
#include "artport/palettes/binary_palettes.h"

#include <algorithm>

#include "artport/views/display_colours.h"
#include "artport/writers/pcx_writer.h"
#include "formats/palette_file.h"

namespace artport {

namespace {

// Converts between a Palette and the two binary forms, and collects in notes what a conversion
// cannot carry over exactly. The .p13 side scales each value between six bits and eight and
// reports values or colours that do not fit; the .act side copies the bytes as they are and uses
// the file's length to tell whether a count follows. File access is left to the callers, who pass
// the bytes in and get bytes or colours back.
constexpr std::size_t ACT_BYTES = 768;
constexpr uint16_t NO_TRANSPARENT_COLOUR = 0xFFFF;

// The high byte comes first: 01 00 is 256. Needs two bytes from `at` on.
uint16_t big_endian_16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

bool above_63(uint8_t v) {
    return v > formats::DAC_VALUE_MAX;
}

} // namespace

// Counts the high values, then searches again for the first of them, which is known to exist once
// the count is not 0.
std::string values_above_63(std::span<const uint8_t> table) {
    const auto high = std::count_if(table.begin(), table.end(), above_63);
    if (high == 0) {
        return {};
    }
    const auto at = static_cast<std::size_t>(std::find_if(table.begin(), table.end(), above_63) -
                                             table.begin());
    // Three values make a colour, so index 4 is colour 1 (4 / 3), channel G (4 % 3).
    return std::to_string(high) + " of the " + std::to_string(table.size()) + " values " +
           (high == 1 ? "is" : "are") + " above 63 (the first: colour " + std::to_string(at / 3) +
           " " + "RGB"[at % 3] + " " + std::to_string(table[at]) + ")";
}

PaletteRead colours_of_palette_file(const std::string& name, const DacTable& table) {
    PaletteRead read;
    const uint8_t* v = table.values.data();
    for (std::size_t i = 0; i < formats::PALETTE_FILE_COLOURS; ++i) {
        read.colours.push_back(Rgb{dac_scaled_to_8bit(v[3 * i]), dac_scaled_to_8bit(v[3 * i + 1]),
                                   dac_scaled_to_8bit(v[3 * i + 2])});
    }
    // The note does not stop the conversion: the colours are already made, and the caller gets
    // both.
    if (const std::string high = values_above_63(table.values); !high.empty()) {
        read.notes.push_back(name + ": " + high +
                             ": the sprite cutter keeps only the low 6 bits, and so does this "
                             "conversion; a palette of 8-bit values converts as a .act (the "
                             "same 768 bytes)");
    }
    if (table.longer) {
        read.notes.push_back(name + ": longer than 768 bytes: the sprite cutter reads only the "
                                    "first 768, and so does this conversion");
    }
    return read;
}

std::vector<uint8_t> palette_file_of(const std::string& name, const std::string& source,
                                     const Palette& colours, std::vector<std::string>& notes) {
    if (colours.size() < formats::PALETTE_FILE_COLOURS) {
        notes.push_back(name + ": " + std::to_string(colours.size()) + " colours from " + source +
                        ", padded with black to 256");
    }
    std::size_t inexact = 0;
    std::size_t first = 0;
    // Runs from the last colour to the first, so that `first` ends as the lowest inexact index:
    // with colours 2 and 7 inexact, 7 is stored and then replaced by 2.
    for (std::size_t i = colours.size(); i-- > 0;) {
        const Rgb& c = colours[i];
        // The colour as it would come back from the file. 255 goes to 63 and back to 255, which is
        // exact; 128 goes to 32 and comes back as 130, so a colour with a 128 in it is counted.
        const Rgb kept{dac_scaled_to_8bit(dac_from_8bit(c.r)),
                       dac_scaled_to_8bit(dac_from_8bit(c.g)),
                       dac_scaled_to_8bit(dac_from_8bit(c.b))};
        if (kept != c) {
            ++inexact;
            first = i;
        }
    }
    if (inexact > 0) {
        const Rgb& c = colours[first];
        notes.push_back(name + ": " + std::to_string(inexact) + " of the " +
                        std::to_string(colours.size()) + " colours " +
                        (inexact == 1 ? "is" : "are") +
                        " not exact in the 6 bits a colour register holds, and take the "
                        "nearest (the first: colour " +
                        std::to_string(first) + ", " + std::to_string(c.r) + " " +
                        std::to_string(c.g) + " " + std::to_string(c.b) + ")");
    }
    return palette_file(colours);
}

common::Result<PaletteRead, std::string>
parse_act_palette(const std::string& name, std::span<const uint8_t> bytes, bool complete) {
    // An incomplete file is longer than the bytes given, so its real length is unknown and the
    // message can say only "more than 772".
    if (!complete || (bytes.size() != ACT_BYTES && bytes.size() != ACT_BYTES_WITH_COUNT)) {
        return common::fail(name + ": " +
                            (complete ? std::to_string(bytes.size())
                                      : "more than " + std::to_string(ACT_BYTES_WITH_COUNT)) +
                            " bytes: an .act palette is 768 bytes, or 772 with its number of "
                            "colours");
    }
    PaletteRead read;
    std::size_t count = formats::PALETTE_FILE_COLOURS;
    if (bytes.size() == ACT_BYTES_WITH_COUNT) {
        // The count sits right after the 768 colour bytes, at offset 768; the message below
        // numbers the bytes from 1.
        count = big_endian_16(bytes, ACT_BYTES);
        // The upper bound also keeps the loop below within the 768 bytes of colours.
        if (count == 0 || count > formats::PALETTE_FILE_COLOURS) {
            return common::fail(name + ": its number of colours (bytes 769 and 770) is " +
                                std::to_string(count) + ": an .act palette holds 1 to 256");
        }
        const uint16_t transparent = big_endian_16(bytes, ACT_BYTES + 2);
        // An index at or past the count names no colour of the palette, FFFFh among them, so it
        // needs no note.
        if (transparent < count) {
            read.notes.push_back(name + ": colour " + std::to_string(transparent) +
                                 " is marked transparent there; a palette has no transparent "
                                 "colour, so it is kept as the colour it is");
        }
    }
    // With a count of 16 only the first 48 bytes are used; what stands in the later places is
    // ignored.
    for (std::size_t i = 0; i < count; ++i) {
        read.colours.push_back(Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]});
    }
    return read;
}

std::vector<uint8_t> act_palette_bytes(const Palette& colours) {
    // All 768 bytes start at zero, so the places after the last colour are black.
    std::vector<uint8_t> bytes(ACT_BYTES, 0);
    for (std::size_t i = 0; i < colours.size() && i < formats::PALETTE_FILE_COLOURS; ++i) {
        bytes[3 * i] = colours[i].r;
        bytes[3 * i + 1] = colours[i].g;
        bytes[3 * i + 2] = colours[i].b;
    }
    if (colours.size() < formats::PALETTE_FILE_COLOURS) {
        const auto count = static_cast<uint16_t>(colours.size());
        // Same byte order as big_endian_16 reads: 16 colours end the file with 00 10 FF FF.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count),
                                   NO_TRANSPARENT_COLOUR >> 8, NO_TRANSPARENT_COLOUR & 0xFF});
    }
    return bytes;
}

} // namespace artport
