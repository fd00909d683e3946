// The save dialog of F2: the captured sprite written to a sprite file whose kind follows the
// display mode, the previous file of that name kept as the ".bak" backup.
#pragma once

#include <cstdint>

#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

// Asks for a name (".spe", ".sph" or ".spm" added by app.screen_mode when it has none),
// deletes the old backup, renames an existing file of that name to the backup and writes the
// first 2048 (modes below 17), 512 (17) or 1024 (19) bytes of app.sprite_buffer. Every outcome
// but a cancel is reported in the message area and waits for a key; both areas are blank
// afterwards. Returns -1 when nothing was written or the write failed, otherwise the result
// of closing the file (0, or -1 when the close failed).
int16_t save_sprite(SpriteCutter& app);

} // namespace sprite_cutter
