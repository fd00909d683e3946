// What each command reads and writes, for a build list: its rows' file words in place, and the
// files beside them that the command reads or writes.
#include <algorithm>
#include <string>

#include "artport/command.h"
#include "artport/commands/commands.h"
#include "artport/commands/name_pattern.h"
#include "artport/cutting/cut_list.h"
#include "artport/cutting/sprite_cuts.h"
#include "artport/fonts/font_formats.h"
#include "artport/readers/input_file.h"
#include "artport/views/display_modes.h"
#include "artport/views/sprite_layouts.h"
#include "artport/writers/pcx_writer.h"

namespace artport {

namespace {

// The word in place, when the line has it.
const std::string* placed(std::vector<std::string>& words, std::size_t index, const Place& place) {
    if (index >= words.size()) {
        return nullptr;
    }
    words[index] = place(words[index]);
    return &words[index];
}

void add(std::vector<std::string>& files, const std::string* name) {
    if (name != nullptr) {
        files.push_back(*name);
    }
}

// The line's first name is what it reads, its second what it writes.
void one_in_one_out(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    add(roles.outputs, placed(parsed.names, 1, place));
}

// The file an option names, in place, among the files given, when the line has the option.
void option_file(Parsed& parsed, const char* option, const Place& place,
                 std::vector<std::string>& files) {
    if (const auto found = parsed.options.find(option); found != parsed.options.end()) {
        found->second = place(found->second);
        files.push_back(found->second);
    }
}

// The --palette option's file, an input, in place.
void palette_option(Parsed& parsed, const Place& place, FileRoles& roles) {
    option_file(parsed, "palette", place, roles.inputs);
}

// The sprite files a --grid line writes, by its pattern: every square of the grid, none left
// out for being empty (that is known only from the picture); none when the line makes no sense,
// which its own check then says.
std::vector<std::string> grid_outputs(const Parsed& parsed, const DisplayMode& mode) {
    const auto pattern =
        parsed.names.size() == 2 ? NamePattern::parse(parsed.names[1]) : NamePattern::parse("");
    const auto first = spot_of(parsed.value("grid"));
    const auto gap = parsed.has("gap") ? number_of(parsed.value("gap")) : std::optional<int>(0);
    const auto count =
        parsed.has("count") ? number_of(parsed.value("count")) : std::optional<int>(0);
    std::vector<std::string> names;
    if (!pattern || !first || !gap || *gap < 0 || !count || !box_reach(mode, *first)) {
        return names;
    }
    const std::size_t squares = grid_spots(mode, *first, *gap).size();
    const std::size_t taken =
        *count > 0 ? std::min(squares, static_cast<std::size_t>(*count)) : squares;
    for (std::size_t i = 0; i < taken; ++i) {
        names.push_back(pattern.value().name_for(static_cast<int>(i + 1)));
    }
    return names;
}

// The sprite files a --list line writes, from the list as it is now; none when it cannot be
// read (the line then runs, and its own check says why).
std::vector<std::string> list_outputs(const std::string& list, const DisplayMode& mode) {
    std::vector<std::string> names;
    const auto file = read_input(list, std::size_t{1} << 20);
    if (!file || !file.value().complete) {
        return names;
    }
    const auto& bytes = file.value().bytes;
    const auto cuts = read_cut_list(
        list, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
    if (cuts) {
        for (const Cut& cut : cuts.value()) {
            names.push_back(cut.name);
        }
    }
    return names;
}

} // namespace

// The PNG and a game's --palette file it reads; the picture, in mode 19 the palette file beside
// it, and the --preview it writes.
void pcx_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    const std::string* picture = placed(parsed.names, 1, place);
    add(roles.outputs, picture);
    std::string why;
    const auto number = mode_option(parsed, ModeNeed::required, why);
    if (picture != nullptr && number && writes_palette_file(*find_mode(*number))) {
        roles.outputs.push_back(palette_name_for(*picture));
    }
    palette_option(parsed, place, roles);
    option_file(parsed, "preview", place, roles.outputs);
}

void sprite_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    add(roles.outputs, placed(parsed.names, 1, place));
    palette_option(parsed, place, roles);
}

// A mode-19 picture or a .spm sprite without --palette is shown in the colours of the palette
// file beside it, when there is one.
void png_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    const std::string* input = placed(parsed.names, 0, place);
    add(roles.inputs, input);
    add(roles.outputs, placed(parsed.names, 1, place));
    if (!parsed.has("palette") && input != nullptr) {
        roles.optional_inputs.push_back(palette_name_for(*input));
    }
    palette_option(parsed, place, roles);
}

// info writes nothing, so a build line of it has nothing to be up to date and always runs: a
// check of what the lines before it made.
void info_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    for (std::size_t i = 0; i < parsed.names.size(); ++i) {
        add(roles.inputs, placed(parsed.names, i, place));
    }
}

// The picture (and, in mode 19, the palette file beside it, which the display reads when it is
// there) and, by the way the line cuts, the sprite files it writes.
void cut_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    const std::string* picture = placed(parsed.names, 0, place);
    add(roles.inputs, picture);
    std::string why;
    const auto number =
        parsed.has("mode") ? mode_option(parsed, ModeNeed::required, why) : std::optional<int>();
    if (!number) {
        return;
    }
    const DisplayMode& mode = *find_mode(*number);
    if (picture != nullptr && writes_palette_file(mode)) {
        roles.optional_inputs.push_back(palette_name_for(*picture));
    }
    if (parsed.has("at")) {
        add(roles.outputs, placed(parsed.names, 1, place));
    } else if (parsed.has("grid")) {
        (void)placed(parsed.names, 1, place); // the pattern, and so every name it gives
        const std::vector<std::string> names = grid_outputs(parsed, mode);
        roles.outputs.insert(roles.outputs.end(), names.begin(), names.end());
    } else if (const auto list = parsed.options.find("list"); list != parsed.options.end()) {
        list->second = place(list->second);
        roles.inputs.push_back(list->second);
        parsed.folder = place(""); // the list's names stand in the build list's folder
        for (const std::string& name : list_outputs(list->second, mode)) {
            roles.outputs.push_back(parsed.folder + name);
        }
    }
}

// The sprites and the --palette file it reads (without it, the palette files beside the
// sprites, when they are there); the sheet and its --index it writes.
void sheet_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    for (std::size_t i = 0; i + 1 < parsed.names.size(); ++i) {
        const std::string* sprite = placed(parsed.names, i, place);
        add(roles.inputs, sprite);
        const auto layout = sprite == nullptr ? std::nullopt : sprite_layout_for(*sprite);
        if (!parsed.has("palette") && layout && layout->kind == ModeKind::byte_per_pixel) {
            roles.optional_inputs.push_back(palette_name_for(*sprite));
        }
    }
    if (!parsed.names.empty()) {
        add(roles.outputs, placed(parsed.names, parsed.names.size() - 1, place));
    }
    option_file(parsed, "index", place, roles.outputs);
    palette_option(parsed, place, roles);
}

// The file it exports from and the file it writes.
void export_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    one_in_one_out(parsed, place, roles);
}

// The palette it reads and the palette it writes.
void palette_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    one_in_one_out(parsed, place, roles);
}

// The font it reads and the font it writes; with --split the three .PIF fonts, under the names
// the font joiner opens.
void font_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    if (!parsed.has("split")) {
        add(roles.outputs, placed(parsed.names, 1, place));
        return;
    }
    for (std::size_t i = 1; i < parsed.names.size() && i < 4; ++i) {
        roles.outputs.push_back(joiner_font_name(*placed(parsed.names, i, place)));
    }
}

// The sheet and the --palette file it reads; the sprite files of the first --count cells it
// writes. Without --count how many it writes is known only from the sheet, so the line names
// no output and always runs.
void unsheet_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    const std::string* pattern_word = placed(parsed.names, 1, place);
    palette_option(parsed, place, roles);
    const auto count = parsed.has("count") ? number_of(parsed.value("count")) : std::nullopt;
    const auto pattern =
        pattern_word != nullptr ? NamePattern::parse(*pattern_word) : NamePattern::parse("");
    if (!count || *count < 1 || !pattern) {
        return;
    }
    for (int number = 1; number <= *count; ++number) {
        roles.outputs.push_back(pattern.value().name_for(number));
    }
}

} // namespace artport
