// The sprite cutter's side of the display modes, one row for each mode of the house's table:
// the key that chooses it, its place in the main menu and the routines that show the picture
// and frame the sprite. The picture's size, the BIOS mode, the box and the kind of sprite file
// are the house row's (formats/display_modes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/display_modes.h"
#include "sprite_cutter/core/shared_state.h"
#include "sprite_cutter/display/display_17_19.h"

namespace sprite_cutter {

// A kind of sprite file: its default extension and how many bytes of the sprite buffer it
// holds.
using SpriteFileKind = formats::SpriteKind;

// Where a mode's entry stands in the function-key list: "F3  Mode 13", the two digits of the
// mode's label at label_column().
struct MenuEntry {
    uint16_t row;
    uint16_t column;
    const char* text;
    const char* label; // the mode's number, written in ATTR_SELECTED while it is the chosen one

    static constexpr uint16_t LABEL_OFFSET = 9; // "F3  Mode "
    constexpr uint16_t label_column() const { return uint16_t(column + LABEL_OFFSET); }
};

// Shows the picture named in the request on a screen in the row's BIOS mode; returns the
// display's status, which the shell does not look at.
using DisplayRoutine = uint16_t (*)(pc::Machine& pc, const DisplayRequest& request);
// Lets the user frame a box_size x box_size square and captures it into buffer; returns 1
// when a sprite was captured, 0 when it was abandoned.
using SelectionRoutine = uint16_t (*)(SpriteCutter& app, uint16_t box_size,
                                      std::span<uint8_t> buffer);

struct DisplayMode {
    const formats::DisplayMode& house; // the number, screen, BIOS mode, box and sprite kind
    uint16_t key;                      // the function key that chooses it
    MenuEntry menu;
    DisplayRoutine display;
    DisplayRequest request; // what display is asked for; the name is filled in at the call
    SelectionRoutine select;

    // The request for the picture file `name`.
    constexpr DisplayRequest request_for(const char* name) const {
        DisplayRequest named = request;
        named.name = name;
        return named;
    }
};

// All rows, in the house table's order (by ascending mode number).
std::span<const DisplayMode> display_modes();

// The row of mode; a number that is no row's (the shell never holds one) takes the first row
// whose number is above it, or the last row, so that every number below 17 counts as an EGA
// mode, 17 as mode 17 and every number above as mode 19.
const DisplayMode& display_mode_of(int16_t mode);

// The row whose key is key, or nullptr when the key chooses no mode.
const DisplayMode* display_mode_for_key(uint16_t key);

} // namespace sprite_cutter
