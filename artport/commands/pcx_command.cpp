// artport pcx: a PNG as the PCX picture the sprite cutter shows as meant in a display mode.
#include <string>

#include "artport/command.h"
#include "artport/commands/commands.h"

namespace artport {

int run_pcx(const Parsed& parsed, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "pcx needs a PNG and the PCX file to write");
    }
    std::string why;
    const auto mode = mode_option(parsed, ModeNeed::required, why);
    if (!mode) {
        return usage(output.err, why);
    }
    const std::string dither = parsed.value("dither");
    if (dither != "" && dither != "none" && dither != "diffuse") {
        return usage(output.err, "--dither " + dither + " is not none or diffuse");
    }
    const PcxRequest request{parsed.names[0], parsed.names[1], *mode,
                             dither == "diffuse" ? Dither::diffuse : Dither::none};
    return make_pcx(request, output.err);
}

} // namespace artport
