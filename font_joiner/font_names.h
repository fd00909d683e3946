// File names of the joiner: each argument with ".PIF" appended. The file layer finds them the
// way DOS finds a file, as in the other programs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace font_joiner {

// A name, its extension and the terminating zero must fit this many bytes.
constexpr size_t NAME_BUFFER_SIZE = 80;
constexpr std::string_view FONT_EXTENSION = ".PIF";

// Returns `argument` with ".PIF" appended, whether or not it already has an extension, or
// nothing when the result and its terminator would not fit NAME_BUFFER_SIZE bytes.
std::optional<std::string> build_font_name(std::string_view argument);

} // namespace font_joiner
