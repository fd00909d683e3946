// What each command reads and writes, for a build list: its rows' file words in place, and the
// files beside them that the command reads or writes.
#include <string>

#include "artport/commands/command.h"
#include "artport/commands/commands.h"
#include "artport/views/display_modes.h"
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

// The --palette option's file, an input, in place.
void palette_option(Parsed& parsed, const Place& place, FileRoles& roles) {
    if (const auto found = parsed.options.find("palette"); found != parsed.options.end()) {
        found->second = place(found->second);
        roles.inputs.push_back(found->second);
    }
}

} // namespace

void pcx_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    const std::string* picture = placed(parsed.names, 1, place);
    add(roles.outputs, picture);
    std::string why;
    const auto number = mode_option(parsed, ModeNeed::required, why);
    if (picture != nullptr && number && writes_palette_file(*find_mode(*number))) {
        roles.outputs.push_back(palette_name_for(*picture));
    }
}

void sprite_files(Parsed& parsed, const Place& place, FileRoles& roles) {
    add(roles.inputs, placed(parsed.names, 0, place));
    add(roles.outputs, placed(parsed.names, 1, place));
    palette_option(parsed, place, roles);
}

// A mode-19 picture without --palette is shown in the colours of the palette file beside it,
// when there is one.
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

} // namespace artport
