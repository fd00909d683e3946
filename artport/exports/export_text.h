// An export as the text a compiler or an assembler includes: a C header, a nasm include, a gas
// include; or as its bytes alone. Every text compiles to exactly the bytes bin writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "artport/exports/export_model.h"

namespace artport {

enum class Language { c, nasm, gas, bin };

// "c", "nasm", "gas", "bin" as the language, or nothing.
std::optional<Language> language_named(const std::string& name);

// The language the output's extension (any letter case) stands for: .h and .c, .inc and
// .asm, .s (and .S, which the C preprocessor reads first), .bin; nothing for another.
std::optional<Language> language_for(const std::string& output);

// Whether the text is an identifier of C and of both assemblers: a letter or "_", then letters,
// digits and "_".
bool is_identifier(const std::string& text);

// The identifier a file name gives: its name without folders and extension, lower case, each
// character that may not stand in an identifier made "_", a leading digit prefixed with "_".
std::string identifier_for(const std::string& file_name);

struct TextRequest {
    std::string name;   // the arrays' identifier; the defines use it in capitals
    std::string source; // the file exported, named in the text's first comment
    bool far = false;   // C: the arrays __far where the compiler knows it
};

// The export as text in the language (not bin), sixteen bytes a line in hexadecimal.
std::string export_text(const Export& exported, Language language, const TextRequest& request);

} // namespace artport
