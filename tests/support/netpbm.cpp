// Binary PPM pictures and the tools' presence, for the tests against outside tools.
#include "support/netpbm.h"

#include <cctype>

#include "support/test_machine.h"

namespace test {

bool have_tool(const std::string& name) {
    return run_executable("/bin/sh", {"-c", "command -v " + name}, ".").status == 0;
}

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
    ++at;     // the one white-space byte before the pixels
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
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
            out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        }
    }
    return out;
}

} // namespace test
