// Building the ".PIF" names from the command line.
#include "font_joiner/font_names.h"

namespace font_joiner {

std::optional<std::string> build_font_name(std::string_view argument) {
    if (argument.size() + FONT_EXTENSION.size() + 1 > NAME_BUFFER_SIZE) {
        return std::nullopt;
    }
    std::string name(argument);
    name += FONT_EXTENSION;
    return name;
}

} // namespace font_joiner
