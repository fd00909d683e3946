// The sprite cutter's main screen, its function-key menu and the report after a selection.
#pragma once

#include <cstdint>

#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

// Runs the menu until F10.
void run_main_menu(SpriteCutter& app);
// Draws the whole main screen from scratch.
void show_main_screen(SpriteCutter& app);
// Moves the highlight to mode (13, 14, 16, 17 or 19) and makes it the chosen mode.
void select_mode(SpriteCutter& app, int16_t mode);
// Switches the display to the chosen mode and sets app.screen_width and app.screen_height to
// its picture size.
void set_picture_mode(SpriteCutter& app);
// F1: picture dialog, help, display and selection, report. -1 when the dialog was cancelled.
int16_t load_and_select(SpriteCutter& app);
// The report screen after a selection; result non-zero means a sprite was captured, and
// app.sprite_in_memory becomes 1.
void report_selection(SpriteCutter& app, int16_t result);

} // namespace sprite_cutter
