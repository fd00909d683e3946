// The colour dialog of the converter: the sixteen EGA colours shown beside a question frame,
// and a new EGA colour chosen for any of the four CGA colours.
#pragma once

#include "converter/converter.h"

namespace converter {

// Draws the dialog over the converter screen, asks which CGA colour to change ("0" to "3",
// "q" ends) and what to change it to, storing the low 8 bits of the number in colour_map and
// redrawing that colour's swatch in the settings at once (an answer without a number changes
// nothing); at the end erases the dialog and leaves the rest of the screen as it was.
void change_colours(Converter& app);

} // namespace converter
