// What the tests of the mode 17 and 19 display modules share: the two modes, pictures and
// their files, the video memory a request should leave, and a machine prefilled with canaries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "pc/bios.h"
#include "pcx/pcx_header.h"
#include "pcx/run_length.h"
#include "sprite_cutter/display/display_17_19.h"
#include "support/test_helpers.h"
#include "support/test_machine.h"

namespace display_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using sprite_cutter::DisplayRequest;
using Service = pc::dos::Files::Service;
using test::CaseName;
using test::join;

struct Mode {
    const char* name;
    uint8_t bios_mode;
    int columns, rows, row_height, bytes_per_column;
    uint16_t (*display)(pc::Machine&, const DisplayRequest&);
    uint16_t no_palette; // the result's high byte when there is no palette file
    int line_bytes() const { return columns * bytes_per_column; }
    int lines() const { return rows * row_height; }
    int screen_bytes() const { return lines() * line_bytes(); }
};

inline const Mode M17{"mode17", pc::MODE_MONO_480, 80, 30, 16, 1, sprite_cutter::display_picture_17,
                      0};
inline const Mode M19{"mode19", pc::MODE_VGA_256, 40, 25, 8, 8, sprite_cutter::display_picture_19,
                      1};

inline std::ostream& operator<<(std::ostream& out, const Mode& m) {
    return out << m.name;
}

inline uint16_t result(const Mode& m, char letter) {
    return static_cast<uint16_t>(m.no_palette << 8 | static_cast<uint8_t>(letter));
}

// The window in columns and rows, and where it goes on the screen.
struct Window {
    int first_column, last_column, first_row, last_row, screen_column, screen_row;
};

inline Window whole(const Mode& m) {
    return {0, m.columns - 1, 0, m.rows - 1, 0, 0};
}

inline DisplayRequest request_for(const Window& w, const char* name, uint16_t xor_flag = 0) {
    auto value = [](int v) { return static_cast<uint16_t>(v); };
    return {sprite_cutter::DISPLAY_COMMAND,
            xor_flag,
            0,
            value(w.first_column),
            value(w.last_column),
            value(w.first_row),
            value(w.last_row),
            value(w.screen_column),
            value(w.screen_row),
            name,
            0};
}

inline uint8_t canary(std::size_t offset) {
    return static_cast<uint8_t>(offset * 13 + 0x5A + (offset >> 9));
}

// Differs from line to line and byte to byte; every third group of five bytes is a run of one
// value of C0h or above, so count bytes are frequent.
inline uint8_t picture_byte(int line, int byte) {
    if ((byte / 5 + line) % 3 == 0) {
        return static_cast<uint8_t>(0xC0 + line % 61);
    }
    return static_cast<uint8_t>(line * 37 + byte * 11 + ((line * byte) >> 3));
}

inline Bytes picture(const Mode& m, int lines) {
    Bytes bytes;
    for (int y = 0; y < lines; ++y) {
        for (int i = 0; i < m.line_bytes(); ++i) {
            bytes.push_back(picture_byte(y, i));
        }
    }
    return bytes;
}

// A header the modules must skip unread (its bytes would decode as runs), then the code.
inline Bytes pcx_file(const Bytes& code) {
    Bytes file(pcx::HEADER_SIZE + code.size(), 0xC5);
    std::copy(code.begin(), code.end(), file.begin() + pcx::HEADER_SIZE);
    return file;
}

// The picture coded line by line, as a painting program writes it.
inline Bytes pcx_file(const Mode& m, const Bytes& pixels) {
    Bytes code;
    for (std::size_t at = 0; at < pixels.size(); at += m.line_bytes()) {
        pcx::encode_line(std::span(pixels).subspan(at, m.line_bytes()), code);
    }
    return pcx_file(code);
}

// All of video memory as the rig prefills it.
inline Bytes untouched_video() {
    Bytes video(pc::PLANE_SIZE_BYTES);
    for (std::size_t i = 0; i < video.size(); ++i) {
        video[i] = canary(i);
    }
    return video;
}

// Video memory after drawing the window of decoded (the picture's bytes, 0 past their end,
// as the cleared buffer gives) at its screen position, over the canary.
inline Bytes expected_video(const Mode& m, const Window& w, const Bytes& decoded,
                            bool xor_in = false) {
    Bytes video = untouched_video();
    const int lines = (w.last_row - w.first_row + 1) * m.row_height;
    const int bytes = (w.last_column - w.first_column + 1) * m.bytes_per_column;
    for (int y = 0; y < lines; ++y) {
        const auto from = std::size_t(w.first_row * m.row_height + y) * m.line_bytes() +
                          std::size_t(w.first_column) * m.bytes_per_column;
        const auto to = std::size_t(w.screen_row * m.row_height + y) * m.line_bytes() +
                        std::size_t(w.screen_column) * m.bytes_per_column;
        for (int i = 0; i < bytes; ++i) {
            const uint8_t byte = from + i < decoded.size() ? decoded[from + i] : 0;
            video[to + i] = xor_in ? static_cast<uint8_t>(video[to + i] ^ byte) : byte;
        }
    }
    return video;
}

// A machine in the mode with its video memory prefilled, working in a folder of its own so
// that the names are short DOS names.
struct Rig {
    explicit Rig(const Mode& m, unsigned memory_kb = 600)
        : mode(m), tm(pc::MachineSettings{memory_kb}), previous(fs::current_path()) {
        pc::bios::set_video_mode(tm.pc, m.bios_mode);
        for (std::size_t i = 0; i < pc::PLANE_SIZE_BYTES; ++i) {
            tm.pc.video.cpu_write(static_cast<uint16_t>(i), canary(i));
        }
        dirty_memory();
        fs::current_path(dir.path());
    }
    ~Rig() { fs::current_path(previous); }

    // Leaves something in all of the free DOS memory, as earlier programs would.
    void dirty_memory() {
        const auto all = static_cast<uint16_t>(tm.pc.memory.largest_free_paragraphs());
        const auto block = tm.pc.memory.allocate(all);
        ASSERT_TRUE(block.ok());
        const auto bytes = tm.pc.memory.block(block.value());
        std::fill(bytes.begin(), bytes.end(), uint8_t{0xE7});
        ASSERT_TRUE(tm.pc.memory.release(block.value()).ok());
    }

    void write(const std::string& name, const Bytes& bytes) { test::write_file(dir / name, bytes); }
    // Runs the module, checking what every call must leave behind.
    uint16_t show(const DisplayRequest& request, bool closes = true) {
        const unsigned free_before = tm.pc.memory.free_paragraphs();
        const uint16_t got = mode.display(tm.pc, request);
        EXPECT_EQ(tm.pc.memory.free_paragraphs(), free_before);
        if (closes) {
            EXPECT_EQ(tm.pc.files.open_count(), 0);
        }
        return got;
    }
    uint16_t show_whole(const char* name) { return show(request_for(whole(mode), name)); }
    // Leaves exactly paragraphs free in one block.
    void leave_free(unsigned paragraphs) {
        const unsigned taken = tm.pc.memory.free_paragraphs() - paragraphs;
        ASSERT_TRUE(tm.pc.memory.allocate(static_cast<uint16_t>(taken)).ok());
    }
    void expect_video(const Bytes& want) const {
        const auto got = tm.pc.video.plane(0);
        const auto first = std::mismatch(got.begin(), got.end(), want.begin());
        if (first.first != got.end()) {
            const auto differ = std::inner_product(got.begin(), got.end(), want.begin(), 0L,
                                                   std::plus<>(), std::not_equal_to<>());
            ADD_FAILURE() << differ << " bytes of video memory differ, the first at offset "
                          << first.first - got.begin() << ": " << int(*first.first)
                          << " instead of " << int(*first.second);
        }
    }

    const Mode& mode;
    test::TestMachine tm;
    test::TempDir dir;
    fs::path previous;
};

// Names each instance of a table of (mode, case) pairs after both.
struct ModeAndCaseName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return test::case_label(std::get<0>(row.param)) + "_" +
               test::case_label(std::get<1>(row.param));
    }
};

inline Bytes literals(int count, int first = 0) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<uint8_t>((first + i) % 0xC0));
    }
    return bytes;
}

inline Bytes repeated(int count, uint8_t value) {
    return Bytes(static_cast<std::size_t>(count), value);
}

} // namespace display_test
