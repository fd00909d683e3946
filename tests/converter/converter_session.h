// What the tests of the converter's commands and dialogs share: a converter on a test machine
// with its screen drawn as at start, and its screen compared with the converter screen drawn
// afresh from the settings it should hold, so that a prompt or dialog that leaves anything
// behind shows; and the colour dialog's screen, which a report on the prompt row gives way to.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "converter/commands.h"
#include "converter/converter.h"
#include "converter/screen_primitives.h"
#include "converter/settings_screen.h"
#include "support/test_machine.h"

namespace converter_test {

using converter::Converter;

constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t F1 = 0x3B00;
constexpr int ROW_LINES = 14;

// A converter on a test machine, its screen drawn as at start.
struct Session {
    Session() : app(tm.pc) { converter::draw_main_screen(app); }
    void answer(const std::string& line) {
        tm.type_text(line);
        tm.type({ENTER});
    }
    // Runs the command loop until "q" or until the keys run out.
    void run_loop() {
        try {
            converter::run_command_loop(app);
        } catch (const pc::ProgramEnded&) {
        }
    }

    test::TestMachine tm;
    Converter app;
};

// The converter screen drawn afresh from the settings of app, with a report if one is given.
inline std::unique_ptr<test::TestMachine> fresh_screen(const Converter& app,
                                                       const std::string& report = "") {
    auto want = std::make_unique<test::TestMachine>();
    Converter copy(want->pc);
    copy.input_name = app.input_name;
    copy.output_name = app.output_name;
    copy.output_mode = app.output_mode;
    copy.colour_map = app.colour_map;
    converter::draw_main_screen(copy);
    if (!report.empty()) {
        converter::put_text_at(want->pc, 8, 30, report);
    }
    return want;
}

// The pixels of the text rows first_row to last_row in which two screens differ.
inline int pixels_differing(const pc::Machine& got, const pc::Machine& want, int first_row = 0,
                            int last_row = 24) {
    int wrong = 0;
    for (int y = first_row * ROW_LINES; y < (last_row + 1) * ROW_LINES; ++y) {
        for (int x = 0; x < 640; ++x) {
            wrong += got.video.pixel(x, y) != want.video.pixel(x, y) ? 1 : 0;
        }
    }
    return wrong;
}

inline void expect_screen(const Session& s, const std::string& report = "") {
    EXPECT_EQ(s.tm.pc.video.mode(), pc::MODE_EGA_350);
    EXPECT_EQ(pixels_differing(s.tm.pc, fresh_screen(s.app, report)->pc), 0);
}

// The dialog as it stands while it asks which colour to change.
inline std::unique_ptr<test::TestMachine> dialog_screen(const Converter& app) {
    auto want = fresh_screen(app);
    pc::Machine& pc = want->pc;
    converter::move_cursor(pc, 7, 65);
    converter::frame_at_cursor(pc, pc::FrameStyle::double_line, 14, 18);
    converter::move_cursor(pc, 7, 28);
    converter::frame_at_cursor(pc, pc::FrameStyle::double_line, 30, 18);
    for (int i = 0; i < 16; ++i) {
        converter::put_text_at(pc, static_cast<uint16_t>(8 + i), 66, std::to_string(i) + " -->");
        for (int y = 0; y < 10; ++y) {
            for (int x = 584; x < 624; ++x) {
                pc.video.set_pixel(x, (8 + i) * ROW_LINES + 2 + y, static_cast<uint8_t>(i));
            }
        }
    }
    converter::put_text_at(pc, 8, 30, "Change what color?");
    converter::put_text_at(pc, 9, 30, "(0-3 or Q to quit)");
    return want;
}

} // namespace converter_test
