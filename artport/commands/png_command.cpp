// artport png: any of the programs' files as an indexed PNG in the colours the display showed.
#include <optional>
#include <string>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/readers/file_kind.h"

namespace artport {

// Checks the whole command line before any file is opened, then packs it into one PngRequest for
// make_png, whose result is the exit status. Each fault returns at once, so only the first is
// told.
int run_png(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "png needs a file and the PNG to write");
    }
    std::string why;
    const auto mode = mode_option(parsed, ModeNeed::optional, why);
    if (!mode) {
        return usage(output.err, why);
    }
    const std::string scale_text = parsed.value("scale");
    // Without --scale the factor is 1; text that is no number leaves `scale` empty, so that must
    // be tested before the range.
    const auto scale = scale_text.empty() ? std::optional<int>(1) : number_of(scale_text);
    if (!scale || *scale < 1 || *scale > MAX_SCALE) {
        return usage(output.err, "--scale " + scale_text + " is not a whole number from 1 to " +
                                     std::to_string(MAX_SCALE));
    }
    // The kind is judged from the name alone.
    if ((parsed.has("labels") || parsed.has("no-labels")) &&
        kind_by_name(parsed.names[0]) != FileKind::font) {
        return usage(output.err, "--labels and --no-labels are for a .PIF font's sheet");
    }
    if (parsed.has("labels") && parsed.has("no-labels")) {
        return usage(output.err, "--labels and --no-labels cannot both be given");
    }
    // Labels are drawn unless --no-labels is given, so --labels merely states the default.
    const PngRequest request{parsed.names[0],         parsed.names[1], *mode,
                             parsed.value("palette"), *scale,          parsed.has("aspect"),
                             !parsed.has("no-labels")};
    return make_png(request, output.err);
}

} // namespace artport
