// The converter's program-wide state, made by its entry and kept for the whole run: the
// settings shown on the converter screen, the buffers every conversion reuses, and the entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/cga_screen.h"
#include "pc/machine.h"

namespace converter {

constexpr std::size_t NAME_FIELD_SIZE = 20; // up to 19 characters and the NUL
constexpr std::size_t NAME_MAX_CHARS = NAME_FIELD_SIZE - 1;
constexpr std::size_t PICTURE_BUFFER_SIZE = formats::CGA_READ_BYTES;
constexpr std::size_t COLOUR_MAP_SIZE = formats::CGA_COLOURS; // one entry for each CGA colour

// A file name of the settings screen, zero-terminated; a first byte that is a blank means the
// name is not set.
using NameField = std::array<char, NAME_FIELD_SIZE>;
using PictureBuffer = std::array<uint8_t, PICTURE_BUFFER_SIZE>;

// The display modes the converter names by number.
constexpr int16_t MODE_TEXT = 2;
constexpr int16_t MODE_CGA = 5;
constexpr int16_t MODE_13 = 13;
constexpr int16_t MODE_14 = 14;
constexpr int16_t MODE_16 = 16;

struct Converter {
    explicit Converter(pc::Machine& machine) : pc(machine) {}

    pc::Machine& pc;
    NameField input_name{' '};     // the picture to convert, as typed
    NameField output_name{' '};    // the PCX file; ends in ".pcx" once set
    int16_t input_mode = MODE_CGA; // shown only
    int16_t output_mode = MODE_13; // 13, 14 or 16
    // The EGA colour of CGA colour n.
    std::array<uint8_t, COLOUR_MAP_SIZE> colour_map = formats::CGA_DEFAULT_COLOURS;
    uint16_t last_key = ' ';    // the last key of the command loop
    int16_t picture_height = 0; // lines of the picture in output_mode

    // Reused by every conversion and never cleared: what one conversion does not write
    // stays from the one before.
    PictureBuffer file_buffer{};
    PictureBuffer picture_buffer{};

    // The length of the report shown on the prompt row, 0 when none is; the next command
    // key blanks it.
    std::size_t message_length = 0;
};

// The reports of failed file work, shown on the prompt row of the converter screen.
constexpr std::string_view MESSAGE_NO_INPUT = "Can not open input file.";
constexpr std::string_view MESSAGE_NO_OUTPUT = "Can not create output file.";
constexpr std::string_view MESSAGE_WRITE_FAILED = "Error writing output file.";

// True when the name holds something to open: neither unset (a blank first) nor empty.
bool name_is_set(const NameField& name);

// Runs the converter on the machine: the converter screen in mode 16 and its command loop,
// until "q" leaves it in text mode 2; returns the exit status, 0.
int run_imgconv(pc::Machine& pc);

} // namespace converter
