// The 16-colour display of modes 13, 14 and 16, over four bit planes of 64 KB: the header's
// window worked out in the display's 16-bit arithmetic, each scan line decoded into a line
// buffer (which first held the header) and copied plane by plane into video memory.
#include <algorithm>
#include <array>
#include <vector>

#include "artport/pcx_views.h"
#include "pcx/line_code_allowance.h"
#include "pcx/run_length.h"

namespace artport {

namespace {

constexpr std::size_t PLANE_BYTES = 65536; // offsets wrap at 64 KB
constexpr std::size_t LINE_BUFFER_SIZE = 320;
constexpr int MAX_PLANES = 4;
constexpr uint16_t SCREEN_ROWS = 25;
constexpr uint16_t WINDOW_COLUMNS = 80;
constexpr std::size_t READ_BLOCK = 4032 * 16; // the read-ahead block DOS gives the display

struct EgaState {
    pcx::PcxHeader header;
    uint16_t scan_line_bytes = 0;
    uint16_t screen_line_bytes = 0;
    uint16_t window_lines = 0;
    uint16_t window_columns = 0;
};

// Why the display refuses the header, or an empty text when it draws.
std::string work_out(EgaState& s) {
    const pcx::PcxHeader& h = s.header;
    const int planes = h.plane_count;
    if (planes < 1 || planes > MAX_PLANES) {
        return "plane_count " + std::to_string(planes) + " is not 1 to 4";
    }
    const std::size_t line = std::size_t(planes) * h.bytes_per_line;
    if (line > LINE_BUFFER_SIZE) {
        return "a scan line of " + std::to_string(line) + " bytes is longer than 320";
    }
    if (h.v_res / SCREEN_ROWS > UINT8_MAX) {
        return "v_res " + std::to_string(h.v_res) + " is 6400 or more";
    }
    s.scan_line_bytes = static_cast<uint16_t>(line);
    const auto lines_per_row = static_cast<uint8_t>(h.v_res / SCREEN_ROWS);
    s.screen_line_bytes = static_cast<uint16_t>(h.h_res / 8);
    const auto picture_lines = static_cast<uint16_t>(h.y_max - h.y_min + 1);
    s.window_lines = std::min(static_cast<uint16_t>(SCREEN_ROWS * lines_per_row), picture_lines);
    const auto picture_bytes =
        static_cast<uint16_t>(static_cast<uint16_t>(h.x_max - h.x_min + 1) / 8);
    s.window_columns = std::min(WINDOW_COLUMNS, picture_bytes);
    if (static_cast<int16_t>(s.window_lines) <= 0) {
        return "no line to draw (height " + std::to_string(picture_lines) + ", v_res " +
               std::to_string(h.v_res) + ")";
    }
    if (static_cast<int16_t>(s.window_columns) <= 0) {
        return "narrower than 8 pixels";
    }
    return {};
}

// The picture data as the display reads it: whole blocks.
class BlockReader {
public:
    explicit BlockReader(std::span<const uint8_t> data) : data_(data) {}

    // The next block, empty at the end of the data.
    std::span<const uint8_t> next() {
        if (read_ >= data_.size()) {
            return {};
        }
        const auto block = data_.subspan(read_, std::min(READ_BLOCK, data_.size() - read_));
        read_ += block.size();
        return block;
    }

private:
    std::span<const uint8_t> data_;
    std::size_t read_ = 0;
};

struct LineDecoder {
    BlockReader reader;
    std::span<const uint8_t> block;
    pcx::RunLengthDecoder decoder{pcx::RunPastEnd::drop};

    // Fills line whole; false when the data ends first, or the line has taken all the code a
    // line may.
    bool decode(std::span<uint8_t> line) {
        pcx::LineCodeAllowance allowance(line.size());
        std::size_t filled = 0;
        while (filled < line.size()) {
            if (allowance.spent() || (block.empty() && (block = reader.next()).empty())) {
                return false;
            }
            const auto step = decoder.decode(allowance.usable(block), line.subspan(filled));
            allowance.spend(step.consumed);
            block = block.subspan(step.consumed);
            filled += step.produced;
        }
        return true;
    }
};

using Planes = std::array<std::vector<uint8_t>, MAX_PLANES>;

// Plane k of the line goes to bit plane 4 - plane_count + k.
void draw_line(const EgaState& s, const std::array<uint8_t, LINE_BUFFER_SIZE>& line,
               uint16_t destination, Planes& planes) {
    const int count = s.header.plane_count;
    for (int k = 0; k < count; ++k) {
        auto& plane = planes[static_cast<std::size_t>(MAX_PLANES - count + k)];
        const std::size_t start = std::size_t(k) * s.header.bytes_per_line;
        for (std::size_t i = 0; i < s.window_columns; ++i) {
            plane[(destination + i) % PLANE_BYTES] = line[start + i];
        }
    }
}

// Each pixel of the mode's screen from the planes, lines width / 8 bytes apart.
IndexedPicture screen_of(const DisplayMode& mode, const Planes& planes) {
    IndexedPicture screen{mode.width, mode.height, {}, {}, mode.aspect_x, mode.aspect_y};
    screen.pixels.resize(static_cast<std::size_t>(mode.width) * mode.height);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        uint8_t colour = 0;
        for (std::size_t k = 0; k < MAX_PLANES; ++k) {
            colour = static_cast<uint8_t>(colour | ((planes[k][i / 8] >> (7 - i % 8)) & 1) << k);
        }
        screen.pixels[i] = colour;
    }
    return screen;
}

} // namespace

PictureDrawing draw_ega(const DisplayMode& mode, std::span<const uint8_t> file) {
    PictureDrawing drawing;
    Planes planes;
    planes.fill(std::vector<uint8_t>(PLANE_BYTES, 0));
    EgaState s;
    s.header = pcx::parse_header(file.first<pcx::HEADER_SIZE>());
    drawing.refusal = work_out(s);
    if (drawing.refusal.empty()) {
        std::array<uint8_t, LINE_BUFFER_SIZE> line{};
        std::copy_n(file.begin(), pcx::HEADER_SIZE, line.begin());
        LineDecoder decoder{BlockReader(file.subspan(pcx::HEADER_SIZE)), {}};
        drawing.lines_wanted = s.window_lines;
        uint16_t destination = 0;
        while (drawing.lines_complete < drawing.lines_wanted &&
               decoder.decode(std::span(line).first(s.scan_line_bytes))) {
            draw_line(s, line, destination, planes);
            destination = static_cast<uint16_t>(destination + s.screen_line_bytes);
            ++drawing.lines_complete;
        }
    }
    drawing.screen = screen_of(mode, planes);
    return drawing;
}

} // namespace artport
