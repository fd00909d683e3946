// The picture file dialog of F1, which asks for the name of a PC Paintbrush picture and checks
// that the file can hold a picture, and the help screen that follows it.
#pragma once

#include <cstdint>

#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

// The smallest picture file: one PCX header.
constexpr long MIN_PICTURE_BYTES = 128;

// Asks for a picture name in the dialog area and the editor, adding ".pcx" when it has no
// extension, until the file opens and is at least 128 bytes long, or the user cancels.
// Returns 1 with the accepted name in app.picture_name, 0 when cancelled. The dialog texts
// stay in the dialog area; no file is left open.
uint16_t choose_picture_file(SpriteCutter& app);

// Announces app.picture_name and app.screen_mode on row 12, explains the selection keys in
// the dialog area and returns after a key.
void show_selection_help(SpriteCutter& app);

} // namespace sprite_cutter
