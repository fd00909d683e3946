// Reads a list of cuts line by line, checking each line before any is used.
#include "artport/cutting/cut_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "artport/text_fields.h"

namespace artport {

namespace {

constexpr std::size_t FIELDS = 3; // NAME X Y

// Counting '\r' as a separator keeps it off the last field of a line ending in CR LF, where it
// would make Y fail as a number.
bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// The line's fields: the runs of what is not a separator.
std::vector<std::string_view> fields_of(std::string_view line) {
    // The qualifier is needed: inside this namespace the plain name finds only the one-argument
    // function being defined here.
    return artport::fields_of(line, is_separator);
}

std::string folded(std::string_view name) {
    std::string out(name);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The cut a line of fields stands for, or what is wrong with it.
common::Result<Cut, std::string> cut_of(const std::vector<std::string_view>& fields,
                                        const DisplayMode& mode) {
    // The checks run from field count to box reach, and the first to fail gives the message, so a
    // line with several faults reports one.
    if (fields.size() != FIELDS) {
        return common::fail("wants NAME X Y, not " + std::to_string(fields.size()) +
                            (fields.size() == 1 ? " field" : " fields"));
    }
    const std::string name(fields[0]);
    if (name.find_first_of("/\\") != std::string::npos) {
        return common::fail(name + " is not a file name of the working folder");
    }
    const auto x = whole_number(fields[1]);
    const auto y = whole_number(fields[2]);
    if (!x || !y) {
        return common::fail(std::string(!x ? fields[1] : fields[2]) + " is not a whole number");
    }
    if (const auto fits = extension_fits(mode, name); !fits) {
        return common::fail(fits.error());
    }
    const Spot at{*x, *y};
    if (const auto reach = box_reach(mode, at); !reach) {
        return common::fail(reach.error());
    }
    return Cut{name, at};
}

} // namespace

common::Result<std::vector<Cut>, std::string>
read_cut_list(const std::string& list_name, std::string_view text, const DisplayMode& mode) {
    std::vector<Cut> cuts;
    std::map<std::string, int> lines_of_names; // a name, letter case aside, and its line
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack a newline: find then gives npos, which min turns into the text's
        // size. For a 9-character text, end is 9 and start becomes 10, ending the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and "#" lines are skipped, so messages give the line's place in the
        // file.
        ++number;
        const auto fields = fields_of(line);
        // A field is never an empty run, so front() is valid once there is one. Blanks before the
        // "#" do not matter.
        if (fields.empty() || fields[0].front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& what) {
            return common::fail(list_name + ": line " + std::to_string(number) + ": " + what);
        };
        auto cut = cut_of(fields, mode);
        if (!cut) {
            return fail(cut.error());
        }
        const auto [earlier, fresh] = lines_of_names.emplace(folded(cut.value().name), number);
        if (!fresh) {
            return fail(cut.value().name + " is named on line " + std::to_string(earlier->second) +
                        " too");
        }
        cuts.push_back(std::move(cut.value()));
    }
    if (cuts.empty()) {
        return common::fail(list_name + ": no cuts (one a line: NAME X Y)");
    }
    return cuts;
}

} // namespace artport
