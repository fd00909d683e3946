// The displays of modes 17 and 19: the file after its header read as their display reads it
// (formats/twin_stream.h), one stream of lines of the mode's fixed size, into a window of
// memory cleared to black; and the mode a header is meant for.
#include <algorithm>
#include <vector>

#include "artport/views/pcx_views.h"
#include "formats/twin_screens.h"
#include "formats/twin_stream.h"

namespace artport {

namespace {

const formats::TwinScreen& twin_screen(const DisplayMode& mode) {
    return mode.kind == ModeKind::two_colour ? formats::TWIN_SCREEN_17 : formats::TWIN_SCREEN_19;
}

// The picture data as pieces of the file, and the screen the lines are laid into.
class ScreenWindow final : public formats::ChunkSource, public formats::LineSink {
public:
    ScreenWindow(std::span<const uint8_t> data, std::vector<uint8_t>& window)
        : data_(data), window_(window) {}

    common::Result<std::span<const uint8_t>, formats::ChunkReadFailed>
    read(std::size_t asked) override {
        const auto chunk = data_.first(std::min(asked, data_.size()));
        data_ = data_.subspan(chunk.size());
        return chunk;
    }

    void take_line(uint16_t number, std::span<const uint8_t> line) override {
        std::copy(line.begin(), line.end(),
                  window_.begin() + static_cast<std::ptrdiff_t>(number * line.size()));
    }

private:
    std::span<const uint8_t> data_;
    std::vector<uint8_t>& window_;
};

IndexedPicture screen_of(const DisplayMode& mode, const std::vector<uint8_t>& window) {
    IndexedPicture screen{mode.width, mode.height, {}, {}, mode.aspect_x, mode.aspect_y};
    if (mode.kind == ModeKind::byte_per_pixel) {
        screen.pixels = window;
        return screen;
    }
    screen.pixels.resize(static_cast<std::size_t>(mode.width) * mode.height);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        screen.pixels[i] = static_cast<uint8_t>((window[i / 8] >> (7 - i % 8)) & 1);
    }
    return screen;
}

// The lines decoded, or why the display reads no file for this name.
common::Result<LinesDrawn, std::string> read_picture(const formats::TwinScreen& screen,
                                                     const std::string& name,
                                                     std::span<const uint8_t> file,
                                                     std::vector<uint8_t>& window) {
    if (name.size() >= formats::TWIN_NAME_AREA_SIZE) {
        return common::fail(std::string("a name of 80 characters or more"));
    }
    if (!name.empty() && formats::names_no_file(name[0])) {
        return common::fail(
            std::string("a name beginning with a digit, for which the display reads no file"));
    }
    LinesDrawn lines{screen.picture_lines(), 0};
    if (file.size() >= pcx::HEADER_SIZE) {
        ScreenWindow source(file.subspan(pcx::HEADER_SIZE), window);
        // Reading bytes in memory does not fail.
        lines.complete =
            formats::read_twin_stream(source, source, screen.line_bytes(), screen.picture_lines())
                .value();
    }
    return lines;
}

} // namespace

PictureDrawing draw_twin(const DisplayMode& mode, const std::string& name,
                         std::span<const uint8_t> file) {
    const formats::TwinScreen& screen = twin_screen(mode);
    std::vector<uint8_t> window(std::size_t(screen.line_bytes()) * screen.picture_lines(), 0);
    auto lines = read_picture(screen, name, file, window);
    return {screen_of(mode, window), std::move(lines)};
}

DisplayMode intended_mode(const pcx::PcxHeader& header) {
    const bool bytes = header.bits_per_pixel == 8 && header.plane_count == 1;
    const int width = static_cast<uint16_t>(header.x_max - header.x_min + 1);
    const int height = static_cast<uint16_t>(header.y_max - header.y_min + 1);
    for (const auto& [w, h] : {std::pair<int, int>{header.h_res, header.v_res}, {width, height}}) {
        for (const DisplayMode& mode : DISPLAY_MODES) {
            if (mode.width == w && mode.height == h &&
                (mode.width != 320 || (mode.kind == ModeKind::byte_per_pixel) == bytes)) {
                return mode;
            }
        }
    }
    const int number = bytes ? 19 : header.plane_count == 1 ? 17 : 16;
    return *find_mode(number);
}

} // namespace artport
