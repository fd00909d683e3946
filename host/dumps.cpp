// The dump files of the key script.
#include "host/dumps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/png_writer.h"
#include "pc/cp437.h"
#include "pc/machine.h"
#include "pc/render.h"

namespace host {

namespace {

constexpr int TEXT_ROWS = 25;

files::Result<void, std::string> write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return files::fail("cannot write " + path + ": " + std::strerror(errno));
    }
    out << content;
    out.close();
    if (!out) {
        return files::fail("cannot write " + path + ": " + std::strerror(errno));
    }
    return {};
}

files::Result<void, std::string> require_text_mode(const pc::Machine& pc, const char* word) {
    if (pc.video.info().kind != pc::ModeKind::text) {
        return files::fail(std::string("'") + word +
                           "' needs a text mode, but the display is in mode " +
                           std::to_string(pc.video.mode()));
    }
    return {};
}

} // namespace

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

files::Result<void, std::string> write_shot(const pc::Machine& pc, const std::string& path) {
    return write_png(path, render_frame(pc));
}

files::Result<void, std::string> write_text(const pc::Machine& pc, const std::string& path) {
    if (auto ok = require_text_mode(pc, "text"); !ok) {
        return ok;
    }
    return write_file(path, text_screen(pc));
}

files::Result<void, std::string> write_attr(const pc::Machine& pc, const std::string& path) {
    if (auto ok = require_text_mode(pc, "attr"); !ok) {
        return ok;
    }
    return write_file(path, attr_screen(pc));
}

files::Result<void, std::string> write_state(const pc::Machine& pc, const std::string& path) {
    const auto cursor =
        std::to_string(pc.video.cursor_row) + " " + std::to_string(pc.video.cursor_column);
    return write_file(path, "mode " + std::to_string(pc.video.mode()) + "\ncursor " + cursor +
                                "\nbells " + std::to_string(pc.bells()) + "\n");
}

} // namespace host
