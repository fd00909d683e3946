// The five display modes of the sprite cutter, one row a mode: the key that chooses it, its
// place in the main menu, the picture's size, the routines that show the picture and frame
// the sprite, and the kind of sprite file it saves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "sprite_cutter/core/shared_state.h"
#include "sprite_cutter/display/display_17_19.h"

namespace sprite_cutter {

// A kind of sprite file: its default extension and how many bytes of the sprite buffer it
// holds (nothing else: no header, no trailer).
struct SpriteFileKind {
    const char* extension;
    std::size_t size_bytes;
};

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
    int16_t number; // the mode as the user and app.screen_mode name it
    uint16_t key;   // the function key that chooses it
    MenuEntry menu;
    int16_t screen_width; // the picture's size, in pixels
    int16_t screen_height;
    uint8_t bios_mode; // the mode the display is set to
    DisplayRoutine display;
    DisplayRequest request; // what display is asked for; the name is filled in at the call
    SelectionRoutine select;
    uint16_t box_size; // the side of the square framed, in pixels
    SpriteFileKind sprite_file;

    // The request for the picture file `name`.
    constexpr DisplayRequest request_for(const char* name) const {
        DisplayRequest named = request;
        named.name = name;
        return named;
    }
};

// All rows, by ascending mode number.
std::span<const DisplayMode> display_modes();

// The row of mode; a number that is no row's (the shell never holds one) takes the first row
// whose number is above it, or the last row, so that every number below 17 counts as an EGA
// mode, 17 as mode 17 and every number above as mode 19.
const DisplayMode& display_mode_of(int16_t mode);

// The row whose key is key, or nullptr when the key chooses no mode.
const DisplayMode* display_mode_for_key(uint16_t key);

} // namespace sprite_cutter
