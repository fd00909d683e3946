// Binary PPM pictures and where the real outside tools are, for the tests against them.
#include "support/netpbm.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "support/test_machine.h"

namespace test {

namespace {

// An unset PATH gives no folders, so find_tool then finds nothing.
std::vector<std::string> path_folders() {
    const char* path = std::getenv("PATH");
    std::vector<std::string> folders;
    std::stringstream list(path != nullptr ? path : "");
    for (std::string folder; std::getline(list, folder, ':');) {
        if (!folder.empty()) { // an empty entry names the current folder: not a tool's place
            folders.push_back(folder);
        }
    }
    return folders;
}

// The family must follow "Version: " directly, though that pair may stand anywhere in a line; a
// mere mention of the family elsewhere does not count.
bool names_family(const std::string& answer, const std::string& family) {
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Version: " + family) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Runs the candidate's `-version` in a folder of its own, so that a stand-in that takes the
// word for a file name writes nothing where the tests work.
bool answers_as(const std::filesystem::path& candidate, const OutsideTool& tool) {
    // With an error code passed in, a candidate that cannot be examined counts as no regular file
    // instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error) ||
        ::access(candidate.c_str(), X_OK) != 0) {
        return false;
    }
    const TempDir dir;
    const RunResult run = run_executable(candidate.string(), {"-version"}, dir.path());
    return run.status == 0 &&
           (names_family(run.out, tool.family) || names_family(run.err, tool.family));
}

} // namespace

OutsideTool imagemagick_convert() {
    return {{"convert", "convert-im6.q16", "magick"}, "ImageMagick", "imagemagick"};
}

OutsideTool netpbm_tool(const std::string& name) {
    return {{name}, "Netpbm", "netpbm"};
}

std::optional<std::string> find_tool(const OutsideTool& tool) {
    const auto folders = path_folders();
    // Names are the outer loop, so an earlier name in the last PATH folder wins over a later name
    // in the first. Each candidate that passes the file checks is run, which makes a search cost
    // up to one process per name and folder.
    for (const auto& name : tool.names) {
        for (const auto& folder : folders) {
            const auto candidate = std::filesystem::path(folder) / name;
            if (answers_as(candidate, tool)) {
                return candidate.string();
            }
        }
    }
    return std::nullopt;
}

std::string missing_tool(const OutsideTool& tool) {
    return tool.family + "'s " + tool.names.front() + " is not installed (Debian package " +
           tool.package + ")";
}

common::Result<PcxTools, std::string> find_pcx_tools() {
    PcxTools tools;
    // Each pair carries a pointer to a field of tools, so writing through path fills the result
    // even though the pair itself is a copy.
    for (auto [name, path] :
         {std::pair{"ppmtopcx", &tools.ppmtopcx}, std::pair{"pcxtoppm", &tools.pcxtoppm}}) {
        const auto found = find_tool(netpbm_tool(name));
        if (!found) {
            return common::fail(missing_tool(netpbm_tool(name)));
        }
        *path = *found;
    }
    return tools;
}

// Takes the header's three numbers in order, each call of number() moving `at` past what it read.
// For "P6\n4 2\n255\n" the numbers start at offsets 3, 5 and 7, `at` ends on 10, and the pixels
// begin at 11. A number missing at the end of the text reads as 0; other text there makes
// std::stoi throw.
PpmPicture read_ppm(const std::string& text) {
    PpmPicture picture;
    size_t at = 2; // after "P6"
    auto number = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        size_t used = 0;
        const int n = at < text.size() ? std::stoi(text.substr(at, 12), &used) : 0;
        at += used;
        return n;
    };
    picture.width = number();
    picture.height = number();
    number(); // the maximum, 255
    // Exactly one byte is skipped, not a run of white space, because a first pixel byte of 0x0A or
    // 0x20 is colour data.
    ++at;     // the one white-space byte before the pixels
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    // Text that ends early leaves fewer than width x height pixels, so compare pixels.size()
    // before relying on at().
    for (; picture.pixels.size() < count && at + 2 < text.size(); at += 3) {
        picture.pixels.push_back(pc::Rgb{static_cast<uint8_t>(text[at]),
                                         static_cast<uint8_t>(text[at + 1]),
                                         static_cast<uint8_t>(text[at + 2])});
    }
    return picture;
}

std::string write_ppm(int width, int height, const std::function<pc::Rgb(int, int)>& colour) {
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const pc::Rgb c = colour(x, y);
            // Appending a list of three chars keeps zero bytes, which a C string would end at.
            out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        }
    }
    return out;
}

} // namespace test
