// The three texts differ only in a few pieces of syntax, which the table of languages holds;
// everything else (the order, the comments, sixteen bytes a line) is written once for all.
#include "artport/exports/export_text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace artport {

namespace {

// Text around a thing: before it and after it.
struct Around {
    std::string_view before;
    std::string_view after;
};

// One language's pieces of syntax. TextWriter puts its output together from these, so another
// language of similar shape needs a row in SYNTAXES, not new writing code.
struct Syntax {
    const char* name;
    Around define; // around "NAME value" (the middle is `define_between`)
    std::string_view define_between;
    Around comment;
    // For the byte AF the pairs give 0xAF in c and gas and 0AFh in nasm, where the leading 0 keeps
    // the number from being read as a name.
    Around hex;                 // around two hexadecimal digits
    std::string_view data_line; // what begins a line of bytes
    // A C initialiser may end in a comma, so c lets each line have one; a db or .byte line is a
    // statement of its own and ends without it.
    bool trailing_comma;        // whether each line of bytes ends in ","
    Around guard_test;          // around the guard's name, opening the guard
    Around guard_set;           // around the guard's name, defining it
    std::string_view guard_end;
    std::string_view guard_suffix;
};

// c and gas write comments C's way: a .S file goes through the C preprocessor, which would take
// a line beginning with "#" for a directive.
// In the order of Language.
constexpr Syntax SYNTAXES[] = {
    {"c",
     {"#define ", ""},
     " ",
     {"/* ", " */"},
     {"0x", ""},
     "    ",
     true,
     {"#ifndef ", ""},
     {"#define ", ""},
     "#endif",
     "_H"},
    {"nasm",
     {"", ""},
     " equ ",
     {"; ", ""},
     {"0", "h"},
     "    db ",
     false,
     {"%ifndef ", ""},
     {"%define ", ""},
     "%endif",
     "_INC"},
    {"gas",
     {".set ", ""},
     ", ",
     {"/* ", " */"},
     {"0x", ""},
     "    .byte ",
     false,
     {".ifndef ", ""},
     {".set ", ", 1"},
     ".endif",
     "_INC"},
};

// The index must follow the order of SYNTAXES. Language::bin has no syntax and would land on the
// gas row, so callers leave bin out beforehand.
const Syntax& syntax_of(Language language) {
    return SYNTAXES[language == Language::c ? 0 : language == Language::nasm ? 1 : 2];
}

constexpr std::size_t BYTES_PER_LINE = 16;
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// The macro a C header puts before each array given --far: __far under the 16-bit compilers that
// know it, nothing under the others (a 32-bit DOS extender's, the host's).
constexpr std::string_view FAR_MACRO = "ARTPORT_FAR";
// The macro has a guard of its own, so several exported headers can be included in one source, and
// a program may define ARTPORT_FAR itself beforehand.
constexpr std::string_view FAR_DEFINITION = R"(#ifndef ARTPORT_FAR
#if (defined(__WATCOMC__) && !defined(__386__)) || defined(__TURBOC__) || \
    defined(__BORLANDC__) || defined(__ia16__) || defined(_M_I86)
#define ARTPORT_FAR __far
#else
#define ARTPORT_FAR
#endif
#endif
)";

// The text as one line of a comment in every language: no line break, no end of a C comment.
std::string comment_safe(const std::string& text) {
    std::string safe;
    for (const char c : text) {
        const bool closes = c == '/' && !safe.empty() && safe.back() == '*';
        if (closes) {
            safe.push_back(' ');
        }
        // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
        // count as below 0x20 and turn into "?".
        safe.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    }
    return safe;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Only the name's letters are lowered, so the ending has to be given in lower case. The size test
// comes first because the comparison starts that many characters before the name's end.
bool ends_with_case_blind(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// Gathers the text in one string, in the order of the calls. It keeps references to the syntax and
// the request, which must outlive it, and the name in capitals, which the defines, the guard and
// the C dimensions share.
class TextWriter {
public:
    TextWriter(const Syntax& syntax, const TextRequest& request)
        : syntax_(syntax), request_(request), caps_(upper(request.name)) {}

    void comment(const std::string& text, std::string_view indent = "") {
        out_.append(indent).append(syntax_.comment.before).append(text);
        out_.append(syntax_.comment.after).push_back('\n');
    }

    // For the name ship and WIDTH 16 this writes "#define SHIP_WIDTH 16" in c, "SHIP_WIDTH equ 16"
    // in nasm and ".set SHIP_WIDTH, 16" in gas.
    void define(const std::string& suffix, std::size_t value) {
        out_.append(syntax_.define.before).append(caps_ + '_' + suffix);
        out_.append(syntax_.define_between).append(std::to_string(value));
        out_.append(syntax_.define.after).push_back('\n');
    }

    // Opens a conditional that stays open: export_text has to write guard_end after the last
    // array.
    void guard_open(const std::string& guard) {
        out_.append(syntax_.guard_test.before).append(guard).append(syntax_.guard_test.after);
        out_.push_back('\n');
        out_.append(syntax_.guard_set.before).append(guard).append(syntax_.guard_set.after);
        out_.push_back('\n');
    }

    // Twenty bytes make a line of sixteen and a line of four; an empty vector writes no line at
    // all.
    void bytes(const std::vector<uint8_t>& bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += BYTES_PER_LINE) {
            out_.append(syntax_.data_line);
            const std::size_t end = std::min(bytes.size(), at + BYTES_PER_LINE);
            for (std::size_t i = at; i < end; ++i) {
                if (i != at) {
                    out_.append(", ");
                }
                out_.append(syntax_.hex.before);
                // The high half of the byte goes first, so 0x3C gives 3 and then C.
                out_.push_back(HEX_DIGITS[bytes[i] >> 4]);
                out_.push_back(HEX_DIGITS[bytes[i] & 15]);
                out_.append(syntax_.hex.after);
            }
            out_.append(syntax_.trailing_comma ? ",\n" : "\n");
        }
    }

    void blocks(const std::vector<Block>& blocks) {
        for (const Block& block : blocks) {
            // The first four characters of data_line are spaces in all three syntaxes, so the
            // comment lines up with the bytes below it.
            comment(block.what, syntax_.data_line.substr(0, 4));
            bytes(block.bytes);
        }
    }

    void array(const DataArray& array);

    // Moves the string out, so it can be called only on a writer that is being given up.
    std::string text() && { return std::move(out_); }
    std::string& out() { return out_; }
    const std::string& caps() const { return caps_; }

private:
    const Syntax& syntax_;
    const TextRequest& request_;
    const std::string caps_;
    std::string out_;
};

// Writes one array as a C definition or as an assembler label with its data. Two dimensions mean
// one group a copy, each with its own braces in C; the assemblers get the copies one after another
// under the single label.
void TextWriter::array(const DataArray& array) {
    const bool c = syntax_.name == std::string_view("c");
    const bool nested = array.dimensions.size() > 1;
    if (c) {
        // static gives each source that includes the header its own copy, so two of them can be
        // linked together.
        out_ += "static const unsigned char ";
        if (request_.far) {
            out_.append(FAR_MACRO).push_back(' ');
        }
        out_ += request_.name + array.suffix;
        // The dimensions are written as define names, such as [SHIP_SHIFTS][SHIP_COPY_SIZE], so
        // the export must hold a define for each suffix.
        for (const std::string& dimension : array.dimensions) {
            out_ += '[' + caps_ + '_' + dimension + ']';
        }
        out_ += " = {\n";
    } else {
        out_ += request_.name + array.suffix + ":\n";
    }
    for (std::size_t g = 0; g < array.groups.size(); ++g) {
        if (nested) {
            // group_names is read only for nested arrays and needs an entry for each group there;
            // a flat array may leave it empty.
            comment("copy " + std::to_string(g) + ": " + array.group_names[g], "  ");
        }
        if (c && nested) {
            out_ += "  {\n";
        }
        blocks(array.groups[g]);
        if (c && nested) {
            out_ += "  },\n";
        }
    }
    if (c) {
        out_ += "};\n";
    }
}

} // namespace

std::optional<Language> language_named(const std::string& name) {
    for (const Syntax& syntax : SYNTAXES) {
        if (name == syntax.name) {
            // The row's index in SYNTAXES is the enum's value, which holds as long as both keep
            // the same order. bin has no row and is matched by name below.
            return static_cast<Language>(&syntax - SYNTAXES);
        }
    }
    return name == "bin" ? std::optional(Language::bin) : std::nullopt;
}

std::optional<Language> language_for(const std::string& output) {
    constexpr std::pair<std::string_view, Language> ENDINGS[] = {
        {".h", Language::c},      {".c", Language::c},   {".inc", Language::nasm},
        {".asm", Language::nasm}, {".s", Language::gas}, {".bin", Language::bin}};
    for (const auto& [ending, language] : ENDINGS) {
        // The whole ending has to match, dot included, so "ship.inc" is not taken for .c.
        if (ends_with_case_blind(output, ending)) {
            return language;
        }
    }
    return std::nullopt;
}

bool is_identifier(const std::string& text) {
    const auto word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.end(), [&](char c) {
               // The test for 128 keeps out letters beyond ASCII that isalnum may accept under
               // some locales.
               return static_cast<unsigned char>(c) < 128 && word(static_cast<unsigned char>(c));
           });
}

std::string identifier_for(const std::string& file_name) {
    // With no separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole name is
    // kept. Both slashes count on every platform.
    std::string name = file_name.substr(file_name.find_last_of("/\\") + 1);
    // Only the last extension goes: "ship.old.spr" leaves "ship.old", which becomes ship_old.
    name = name.substr(0, name.rfind('.'));
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        c = u < 128 && (std::isalnum(u) || c == '_') ? static_cast<char>(std::tolower(u)) : '_';
    }
    // A name such as ".bin" is empty by now and stays empty, which is_identifier refuses.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        name.insert(0, "_");
    }
    return name;
}

std::string export_text(const Export& exported, Language language, const TextRequest& request) {
    const Syntax& syntax = syntax_of(language);
    TextWriter writer(syntax, request);
    writer.comment(comment_safe(request.source) + ", exported by artport");
    const std::string guard = "ARTPORT_" + writer.caps() + std::string(syntax.guard_suffix);
    writer.guard_open(guard);
    if (language == Language::c && request.far) {
        writer.out().append(FAR_DEFINITION);
    }
    // The defines go before the arrays because the C dimensions refer to them.
    for (const Define& define : exported.defines) {
        writer.define(define.suffix, define.value);
    }
    for (const DataArray& array : exported.arrays) {
        writer.array(array);
    }
    writer.out().append(syntax.guard_end).push_back('\n');
    return std::move(writer).text();
}

} // namespace artport
