// The displays of modes 17 and 19: the file after its header decoded as one stream into
// lines of the mode's fixed size, read 80 bytes at a time as the display reads it, into a
// window of memory cleared to black; and the mode a header is meant for.
#include <algorithm>
#include <array>
#include <vector>

#include "artport/pcx_views.h"
#include "pcx/line_code_allowance.h"
#include "pcx/run_length.h"

namespace artport {

namespace {

constexpr std::size_t NAME_AREA_SIZE = 80; // the name with its terminating zero must fit
constexpr std::size_t CHUNK_SIZE = 80;

struct TwinScreen {
    std::size_t line_bytes; // 80 (mode 17) or 320 (mode 19)
    int lines;              // 480 or 200
};

TwinScreen twin_screen(const DisplayMode& mode) {
    return mode.kind == ModeKind::two_colour ? TwinScreen{80, 480} : TwinScreen{320, 200};
}

struct StreamDecoder {
    TwinScreen screen;
    std::vector<uint8_t>& window; // screen.lines whole lines
    std::vector<uint8_t> line;
    std::size_t line_position = 0;
    int line_counter = 0;
    pcx::RunLengthDecoder decoder{pcx::RunPastEnd::carry};
    pcx::LineCodeAllowance allowance{screen.line_bytes};

    // Decodes one piece, keeping every line it completes and giving each line no more of it
    // than the line's allowance leaves; a run goes on into the next line.
    void decode_chunk(std::span<const uint8_t> code) {
        while (line_counter < screen.lines) {
            const auto step =
                decoder.decode(allowance.usable(code), std::span(line).subspan(line_position));
            allowance.spend(step.consumed);
            code = code.subspan(step.consumed);
            line_position += step.produced;
            if (!step.output_full) {
                return;
            }
            std::copy(line.begin(), line.end(),
                      window.begin() +
                          static_cast<std::ptrdiff_t>(line_counter * screen.line_bytes));
            ++line_counter;
            line_position = 0;
            allowance.next_line();
        }
    }
};

// Reads the data in pieces of 80 bytes, 79 after a piece that ended with a count byte (so the
// count byte and its value make one piece); a short piece ends the file, and no piece is read
// once the lines are complete or a line has taken all the code a line may.
int decode_file(const TwinScreen& screen, std::span<const uint8_t> data,
                std::vector<uint8_t>& window) {
    StreamDecoder stream{screen, window, std::vector<uint8_t>(screen.line_bytes)};
    std::size_t code_read = 0;
    std::size_t asked = CHUNK_SIZE;
    while (stream.line_counter < screen.lines && !stream.allowance.spent()) {
        const auto chunk = data.subspan(code_read, std::min(asked, data.size() - code_read));
        code_read += chunk.size();
        stream.decode_chunk(chunk);
        if (chunk.size() < asked) {
            break;
        }
        asked = stream.decoder.awaiting_value() ? CHUNK_SIZE - 1 : CHUNK_SIZE;
    }
    return stream.line_counter;
}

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

// Why the display reads no file for this name, or an empty text.
std::string name_refusal(const std::string& name) {
    if (name.size() >= NAME_AREA_SIZE) {
        return "a name of 80 characters or more";
    }
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
        return "a name beginning with a digit, for which the display reads no file";
    }
    return {};
}

} // namespace

PictureDrawing draw_twin(const DisplayMode& mode, const std::string& name,
                         std::span<const uint8_t> file) {
    const TwinScreen screen = twin_screen(mode);
    std::vector<uint8_t> window(screen.line_bytes * static_cast<std::size_t>(screen.lines), 0);
    PictureDrawing drawing;
    drawing.refusal = name_refusal(name);
    drawing.lines_wanted = screen.lines;
    if (drawing.refusal.empty() && file.size() >= pcx::HEADER_SIZE) {
        drawing.lines_complete = decode_file(screen, file.subspan(pcx::HEADER_SIZE), window);
    }
    drawing.screen = screen_of(mode, window);
    return drawing;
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
