// File names of the joiner: each argument with ".PIF" appended, found the way DOS finds a
// file, whatever the case of its letters.
#pragma once

#include <cstddef>
#include <filesystem>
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

// The file to use for the built name `name`: the name itself when a file of exactly that name
// exists; otherwise an existing entry of the same folder whose name differs only in the case of
// its ASCII letters (the first in byte order when there are several); otherwise the name
// itself, which then does not exist. Only the last part of the name is matched this way.
std::filesystem::path resolve_font_name(const std::string& name);

} // namespace font_joiner
