// The converter's start and end: the settings at their initial values, the converter screen
// in mode 16 and its command loop, then text mode 2.
#include "converter/converter.h"

#include <memory>

#include "converter/commands.h"
#include "converter/screen_primitives.h"
#include "converter/settings_screen.h"

namespace converter {

bool name_is_set(const NameField& name) {
    return name[0] != ' ' && name[0] != '\0';
}

int run_imgconv(pc::Machine& pc) {
    // The settings and the two picture buffers are too large for comfort on the stack.
    const auto app = std::make_unique<Converter>(pc);
    draw_main_screen(*app);
    run_command_loop(*app);
    set_display_mode(*app, MODE_TEXT);
    return 0;
}

} // namespace converter
