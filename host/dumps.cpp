// The dump files of the key script.
#include "host/dumps.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "host/dump_file.h"
#include "host/png_writer.h"
#include "host/sharp_scale.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {

namespace {

// Both screen dumps walk this many rows, so their line count is fixed here and not read from the
// video state.
constexpr int TEXT_ROWS = 25;

// `word` is the script's dump word, quoted in the error. The callers check before they write, so a
// refused dump leaves an earlier file of that name as it was.
common::Result<void, std::string> require_text_mode(const pc::Machine& pc, const char* word) {
    if (pc.video.info().kind != pc::ModeKind::text) {
        return common::fail(std::string("'") + word +
                            "' needs a text mode, but the display is in mode " +
                            std::to_string(pc.video.mode()));
    }
    return {};
}

// The frame through its palette and the sharp 4:3 scaling, as RGB bytes.
RgbPicture four_thirds_picture(const pc::Frame& frame, int width, int height) {
    // Each palette entry is packed as 00RRGGBB: red 12h, green 34h, blue 56h becomes 123456h. The
    // loop that fills `picture` shifts the bytes out in the same order, so the two must change
    // together.
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const pc::Rgb& c = frame.palette[i];
        colours[i] = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    SharpScaler scaler(frame.width, frame.height, width, height);
    // The scaler takes bytes and a stride in bytes, hence width * 4: 5120 for a picture 1280 wide.
    scaler.paint(frame, colours, reinterpret_cast<uint8_t*>(pixels.data()),
                 static_cast<ptrdiff_t>(width) * 4, 0, height);
    RgbPicture picture{width, height, {}};
    picture.rgb.reserve(pixels.size() * 3);
    for (const uint32_t p : pixels) {
        picture.rgb.insert(
            picture.rgb.end(),
            {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    }
    return picture;
}

// The one way from a frame to a screenshot file, for the key script's words and the window's
// keys alike.
common::Result<void, std::string> write_frame_shot(const std::string& path, const pc::Frame& frame,
                                                   ShotView view) {
    if (view == ShotView::four_thirds) {
        return write_rgb_png(path, four_thirds_picture(frame, SHOT_43_WIDTH, SHOT_43_HEIGHT));
    }
    return write_png(path, frame);
}

// The screenshot key's numbers: four digits, as far as they go.
constexpr int LAST_SHOT_NUMBER = 9999;

// Pads to four digits, so names sort in the order of their numbers: prefix "shot" and 7 give
// "shot-0007.png". The buffer has room for seven digits and the terminator.
std::string numbered_name(const std::string& prefix, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return prefix + "-" + digits + ".png";
}

} // namespace

// Does not check the mode; write_text does that first. Blanks at the end of a row are kept, and a
// line's length in bytes varies, as a character beyond ASCII takes several bytes in UTF-8.
std::string text_screen(const pc::Machine& pc) {
    std::string out;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            out += pc::cp437_to_utf8(pc.video.cell(row, column).character);
        }
        out += '\n';
    }
    return out;
}

// Like text_screen, leaves the mode check to its writer. Values are parted by one space with none
// at the line's end, so 80 columns make 80 * 2 + 79 + 1 = 240 bytes a line.
std::string attr_screen(const pc::Machine& pc) {
    std::string out;
    char hex[4];
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < pc::TEXT_COLUMNS; ++column) {
            std::snprintf(hex, sizeof hex, "%02X", pc.video.cell(row, column).attribute);
            out += hex;
            out += column + 1 < pc::TEXT_COLUMNS ? ' ' : '\n';
        }
    }
    return out;
}

common::Result<void, std::string> write_shot(const pc::Machine& pc, const std::string& path) {
    return write_frame_shot(path, render_frame(pc), ShotView::mode_pixels);
}

common::Result<void, std::string> write_shot_4_3(const pc::Machine& pc, const std::string& path) {
    return write_frame_shot(path, render_frame(pc), ShotView::four_thirds);
}

// The search starts at 1 on every call, so a gap is filled first: with 0001 and 0003 present, the
// new file is 0002.
common::Result<std::string, std::string> write_next_shot(const pc::Frame& frame,
                                                         const std::string& prefix, ShotView view) {
    // Encoded once, before any name is tried: a frame that cannot be encoded creates no file, and
    // each number tried gets the same bytes.
    const auto encoded =
        view == ShotView::four_thirds
            ? encode_rgb_png(four_thirds_picture(frame, SHOT_43_WIDTH, SHOT_43_HEIGHT))
            : encode_png(frame);
    if (!encoded) {
        return common::fail("cannot write a screenshot: " + encoded.error());
    }
    // Only a view into `encoded`, which must therefore live until the loop is done.
    const std::string_view bytes(reinterpret_cast<const char*>(encoded.value().data()),
                                 encoded.value().size());
    for (int number = 1; number <= LAST_SHOT_NUMBER; ++number) {
        // A file of the name, made by anyone at any time, is left alone: the next number is tried.
        const std::string name = numbered_name(prefix, number);
        const auto written = write_new_dump_file(name, bytes);
        // An error, such as a full disk, ends the search; only a false result, a taken name, moves
        // on to the next number.
        if (!written) {
            return common::fail(written.error());
        }
        if (written.value()) {
            return name;
        }
    }
    return common::fail("cannot write a screenshot: " + numbered_name(prefix, 1) + " to " +
                        numbered_name(prefix, LAST_SHOT_NUMBER) + " are all taken");
}

common::Result<void, std::string> write_text(const pc::Machine& pc, const std::string& path) {
    if (auto ok = require_text_mode(pc, "text"); !ok) {
        return ok;
    }
    return write_dump_file(path, text_screen(pc));
}

common::Result<void, std::string> write_attr(const pc::Machine& pc, const std::string& path) {
    if (auto ok = require_text_mode(pc, "attr"); !ok) {
        return ok;
    }
    return write_dump_file(path, attr_screen(pc));
}

// Needs no text mode. The cursor's row comes before its column, so mode 3 with the cursor at row
// 4, column 10 and no bells gives the lines "mode 3", "cursor 4 10" and "bells 0".
common::Result<void, std::string> write_state(const pc::Machine& pc, const std::string& path) {
    const auto cursor =
        std::to_string(pc.video.cursor_row) + " " + std::to_string(pc.video.cursor_column);
    return write_dump_file(path, "mode " + std::to_string(pc.video.mode()) + "\ncursor " + cursor +
                                     "\nbells " + std::to_string(pc.bells()) + "\n");
}

} // namespace host
