// artport cut: sprites cut out of a picture as the sprite cutter's capture writes them with the
// box at a position: one (--at), a grid of them (--grid) or a list of named ones (--list).
// Every position and name is checked before the picture is read, and nothing is written
// before every sprite's bytes are at hand.
#include <optional>
#include <string>
#include <vector>

#include "artport/command.h"
#include "artport/commands/name_pattern.h"
#include "artport/cutting/cut_list.h"
#include "artport/cutting/sprite_cuts.h"
#include "artport/readers/file_kind.h"
#include "artport/readers/input_file.h"
#include "artport/views/file_pictures.h"
#include "artport/writers/whole_files.h"

namespace artport {

namespace {

constexpr std::size_t LIST_READ_LIMIT = 1u << 20; // a list of cuts is a few lines of text

// What a cut of the command is to write: each sprite's file and square.
using Cuts = std::vector<Cut>;

// The picture the sprite cutter shows in the mode, drawn from the file whatever its name but
// one that names another kind of file; nothing (and the message) when it cannot be had.
std::optional<IndexedPicture> shown_picture(const std::string& name, const DisplayMode& mode,
                                            std::string& err, int& status) {
    if (const FileKind kind = kind_by_name(name);
        kind != FileKind::pcx && kind != FileKind::unknown) {
        status = report(err, name + ": a " + kind_name(kind) +
                                 "; the sprite cutter cuts sprites from PCX pictures");
        return std::nullopt;
    }
    auto picture = picture_as_pcx(name, ViewRequest{mode.number, ""});
    if (!picture) {
        status = report(err, picture.error().message, picture.error().status);
        return std::nullopt;
    }
    return std::move(picture.value());
}

// Cuts every square of the picture and writes each sprite file whole; with skip_empty, the
// squares all of colour 0 are left out.
int write_cuts(const std::string& picture_name, const DisplayMode& mode, const Cuts& cuts,
               bool skip_empty, std::string& err) {
    int status = 0;
    const auto screen = shown_picture(picture_name, mode, err, status);
    if (!screen) {
        return status;
    }
    std::vector<std::pair<const Cut*, std::vector<uint8_t>>> sprites;
    for (const Cut& cut : cuts) {
        if (!skip_empty || !square_is_empty(*screen, mode, cut.at)) {
            sprites.emplace_back(&cut, cut_sprite(*screen, mode, cut.at));
        }
    }
    if (sprites.empty()) {
        return report(err,
                      picture_name + ": every square of the grid is colour 0; nothing written");
    }
    std::vector<WholeFile> outputs;
    for (const auto& [cut, bytes] : sprites) {
        outputs.push_back({cut->name, bytes});
    }
    const std::vector<int> errors = write_whole_files(outputs);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (errors[i] != 0) {
            status = report(err, write_error(outputs[i].dos_name, errors[i]));
        }
    }
    return status;
}

int cut_at(const Parsed& parsed, const DisplayMode& mode, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "cut --at needs the picture and the sprite file to write");
    }
    const std::string& name = parsed.names[1];
    if (const auto fits = extension_fits(mode, name); !fits) {
        return usage(output.err, fits.error());
    }
    const auto at = spot_of(parsed.value("at"));
    if (!at) {
        return usage(output.err, "--at " + parsed.value("at") + " is not X,Y");
    }
    if (const auto reach = box_reach(mode, *at); !reach) {
        return report(output.err, reach.error() + "; nothing written");
    }
    return write_cuts(parsed.names[0], mode, {Cut{name, *at}}, false, output.err);
}

// A whole number of at least `least` for the option, or nothing after saying why.
std::optional<int> counted(const Parsed& parsed, const std::string& option, int least, int fallback,
                           std::string& why) {
    if (!parsed.has(option)) {
        return fallback;
    }
    const auto number = number_of(parsed.value(option));
    if (!number || *number < least) {
        why = "--" + option + " " + parsed.value(option) + " is not a whole number from " +
              std::to_string(least);
        return std::nullopt;
    }
    return number;
}

int cut_grid(const Parsed& parsed, const DisplayMode& mode, Output& output) {
    if (parsed.names.size() != 2) {
        return usage(output.err, "cut --grid needs the picture and a name pattern (WALK%02d" +
                                     std::string(mode.sprite.extension) + ")");
    }
    const auto pattern = NamePattern::parse(parsed.names[1]);
    if (!pattern) {
        return usage(output.err, pattern.error());
    }
    if (const auto fits = extension_fits(mode, pattern.value().name_for(1)); !fits) {
        return usage(output.err, fits.error());
    }
    const auto first = spot_of(parsed.value("grid"));
    if (!first) {
        return usage(output.err, "--grid " + parsed.value("grid") + " is not X,Y");
    }
    std::string why;
    const auto gap = counted(parsed, "gap", 0, 0, why);
    const auto count = gap ? counted(parsed, "count", 1, 0, why) : std::nullopt;
    if (!gap || !count) {
        return usage(output.err, why);
    }
    if (const auto reach = box_reach(mode, *first); !reach) {
        return report(output.err, reach.error() + "; nothing written");
    }
    std::vector<Spot> spots = grid_spots(mode, *first, *gap);
    if (*count > 0 && static_cast<std::size_t>(*count) < spots.size()) {
        spots.resize(static_cast<std::size_t>(*count));
    }
    Cuts cuts;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        cuts.push_back({pattern.value().name_for(static_cast<int>(i + 1)), spots[i]});
    }
    return write_cuts(parsed.names[0], mode, cuts, parsed.has("skip-empty"), output.err);
}

int cut_list(const Parsed& parsed, const DisplayMode& mode, Output& output) {
    if (parsed.names.size() != 1) {
        return usage(output.err, "cut --list needs the picture alone (the list names the files)");
    }
    const std::string list_name = parsed.value("list");
    const auto file = read_input(list_name, LIST_READ_LIMIT);
    if (!file) {
        return report(output.err, file.error());
    }
    if (!file.value().complete) {
        return report(output.err, list_name + ": longer than the " +
                                      std::to_string(LIST_READ_LIMIT) +
                                      " bytes a list of cuts may have; nothing written");
    }
    const auto& bytes = file.value().bytes;
    const auto cuts = read_cut_list(
        list_name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        mode);
    if (!cuts) {
        return report(output.err, cuts.error() + "; nothing written");
    }
    Cuts in_folder = cuts.value();
    for (Cut& cut : in_folder) {
        cut.name = parsed.folder + cut.name;
    }
    return write_cuts(parsed.names[0], mode, in_folder, false, output.err);
}

} // namespace

int run_cut(const Parsed& parsed, Output& output) {
    if (!parsed.has("mode")) {
        return usage(output.err, "cut needs --mode " + mode_numbers());
    }
    std::string why;
    const auto mode_number = mode_option(parsed, ModeNeed::required, why);
    if (!mode_number) {
        return usage(output.err, why);
    }
    const int ways = parsed.has("at") + parsed.has("grid") + parsed.has("list");
    if (ways != 1) {
        return usage(output.err, "cut takes one of --at X,Y, --grid X,Y and --list CUTS.txt");
    }
    if (!parsed.has("grid") &&
        (parsed.has("gap") || parsed.has("count") || parsed.has("skip-empty"))) {
        return usage(output.err, "--gap, --count and --skip-empty go with --grid");
    }
    const DisplayMode& mode = *find_mode(*mode_number);
    if (parsed.has("at")) {
        return cut_at(parsed, mode, output);
    }
    return parsed.has("grid") ? cut_grid(parsed, mode, output) : cut_list(parsed, mode, output);
}

} // namespace artport
