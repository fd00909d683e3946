// The sprite cutter's start and end: the sprite buffer, text mode 2 for the shell, text mode 3
// when it ends.
#include "sprite_cutter/shell/sprite_cutter.h"

#include <algorithm>

#include "pc/dos_console.h"
#include "sprite_cutter/core/shared_state.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/main_menu.h"

namespace sprite_cutter {

namespace {
constexpr uint16_t SPRITE_BUFFER_PARAGRAPHS = SPRITE_BUFFER_SIZE / pc::dos::PARAGRAPH_BYTES;
}

int run_sprivox(pc::Machine& pc) {
    const auto block = pc.memory.allocate(SPRITE_BUFFER_PARAGRAPHS);
    if (!block) {
        pc::dos::print(pc, "Insufficient memory.\n");
        return 1;
    }
    SpriteCutter app{pc, pc.memory.block(block.value())};
    std::fill(app.sprite_buffer.begin(), app.sprite_buffer.end(), uint8_t{0});
    scr_set_mode(pc, pc::MODE_TEXT_2);
    run_main_menu(app);
    scr_set_mode(pc, pc::MODE_TEXT_3);
    pc.memory.release(block.value());
    return 0;
}

} // namespace sprite_cutter
