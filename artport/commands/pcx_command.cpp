// artport pcx: a PNG as the PCX picture the sprite cutter shows as meant in a display mode.
#include <optional>
#include <string>

#include "artport/command.h"
#include "artport/commands/commands.h"

namespace artport {

namespace {

std::optional<Dither> dither_named(const std::string& name) {
    if (name.empty() || name == "none") {
        return Dither::none;
    }
    if (name == "diffuse") {
        return Dither::diffuse;
    }
    if (name == "ordered") {
        return Dither::ordered;
    }
    if (name == "ordered8") {
        return Dither::ordered8;
    }
    return std::nullopt;
}

// What the options ask of the mode's colours, checked before anything is read: a game's
// palette only where the screen has a palette of its own to load, and the ordered dithers and
// --keep-distinct only where the colours are fixed beforehand (the mode's or the game's).
std::optional<std::string> option_fault(const PcxRequest& request) {
    const bool mode_19 = request.mode == 19;
    if (!request.palette_name.empty() && !mode_19) {
        return "--palette gives the colours of mode 19, not of mode " +
               std::to_string(request.mode);
    }
    const bool fixed = !mode_19 || !request.palette_name.empty();
    const bool ordered = request.dither == Dither::ordered || request.dither == Dither::ordered8;
    if ((ordered || request.keep_distinct) && !fixed) {
        return std::string(request.dither == Dither::ordered8 ? "--dither ordered8"
                           : ordered                          ? "--dither ordered"
                                                              : "--keep-distinct") +
               " needs fixed colours: mode 19 chooses its own unless --palette gives them";
    }
    if (request.keep_distinct && request.dither != Dither::none) {
        return std::string("--keep-distinct gives each colour one display colour, which a "
                           "--dither mixes; give one of them");
    }
    return std::nullopt;
}

} // namespace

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
    const auto chosen = dither_named(dither);
    if (!chosen) {
        return usage(output.err,
                     "--dither " + dither + " is not none, diffuse, ordered or ordered8");
    }
    const PcxRequest request{parsed.names[0],
                             parsed.names[1],
                             *mode,
                             *chosen,
                             parsed.value("palette"),
                             parsed.has("keep-distinct"),
                             parsed.value("preview")};
    if (const auto fault = option_fault(request)) {
        return usage(output.err, *fault);
    }
    return make_pcx(request, output.err);
}

} // namespace artport
