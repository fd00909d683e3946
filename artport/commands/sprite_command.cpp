// artport sprite: a PNG as the sprite file a capture writes.
#include <string>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/views/sprite_layouts.h"

namespace artport {

int run_sprite(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "sprite needs a PNG and the sprite file to write");
    }
    // The output name's extension picks the layout, so this comes before the --palette check,
    // which depends on the layout's kind.
    const auto layout = sprite_layout_for(parsed.names[1]);
    if (!layout) {
        return usage(output.err,
                     "the sprite file " + parsed.names[1] + " must end in .spe, .sph or .spm");
    }
    const std::string palette = parsed.value("palette");
    // Only byte_per_pixel layouts take a palette; refusing it here, before make_sprite runs, means
    // the option is reported as misuse rather than silently ignored.
    if (!palette.empty() && layout->kind != ModeKind::byte_per_pixel) {
        return usage(output.err, "--palette is for .spm sprites only");
    }
    return make_sprite(SpriteRequest{parsed.names[0], parsed.names[1], palette}, output.err);
}

} // namespace artport
