// The converter screen in mode 16: the title, the current settings with the colour map's
// swatches, the menu of commands, and the one-line report of failed file work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/converter.h"

namespace converter {

// Where the prompts and the reports are written, to the right of the menu frame.
constexpr uint16_t PROMPT_ROW = 8;
constexpr uint16_t PROMPT_COLUMN = 30;
// Where the cursor waits for the next command key, inside "[ ] Enter selection".
constexpr uint16_t SELECTION_ROW = 23;
constexpr uint16_t SELECTION_COLUMN = 3;
// The name fields, 23 columns wide from column 17, and the output mode's number.
constexpr uint16_t NAME_COLUMN = 17;
constexpr std::size_t NAME_FIELD_WIDTH = 23;
constexpr uint16_t INPUT_NAME_ROW = 3;
constexpr uint16_t OUTPUT_NAME_ROW = 4;
constexpr uint16_t OUTPUT_MODE_COLUMN = 47;

// Sets mode 16 and draws the whole converter screen from the settings; a name that is not
// set leaves its field empty. Leaves the cursor at the selection cell.
void draw_main_screen(Converter& app);

// Redraws the swatch of CGA colour n (0 to 3) in the settings from colour_map[n].
void draw_map_swatch(Converter& app, std::size_t n);

// Writes the report on the prompt row and puts the cursor back at the selection cell; it
// stays until clear_message.
void show_message(Converter& app, std::string_view message);
// Blanks the report shown, if any.
void clear_message(Converter& app);

} // namespace converter
