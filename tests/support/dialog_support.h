// Shared support of the dialog tests: copies of the text screen taken at every key wait,
// checks of the message and dialog lines, and the open-file probe.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/key_script.h"
#include "pc/machine.h"
#include "sprite_cutter/core/shared_state.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/main_menu.h"
#include "support/test_machine.h"

namespace test {

// The text screen as it stood when the program waited for a key.
struct Shot {
    std::vector<pc::Cell> cells;
    int cursor_row = 0, cursor_column = 0;
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length; ++c) {
            out += static_cast<char>(cells[row * 80 + c].character);
        }
        return out;
    }
    uint8_t attr(int row, int column) const { return cells[row * 80 + column].attribute; }
};

inline Shot take_shot(const pc::Machine& pc) {
    Shot shot;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            shot.cells.push_back(pc.video.cell(row, column));
        }
    }
    shot.cursor_row = pc.video.cursor_row;
    shot.cursor_column = pc.video.cursor_column;
    return shot;
}

// Keys handed over one at a time, with a shot of the screen at every wait.
class RecordingKeys : public test::QueuedKeys {
public:
    void wait_for_key(pc::Machine& pc) override {
        shots.push_back(take_shot(pc));
        QueuedKeys::wait_for_key(pc);
    }
    std::vector<Shot> shots;
};

// A line of the message or dialog area: its text from column 2, and the words of it that
// are highlighted (each at its first place in the text).
struct Line {
    int row;
    std::string text;
    std::vector<std::string> highlighted = {};
};

// Columns 2 to 78 of each row hold the line's text and blanks, highlighted where it says.
inline void expect_lines(const Shot& shot, const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        const std::string padded = line.text + std::string(77 - line.text.size(), ' ');
        EXPECT_EQ(shot.text(line.row, 2, 77), padded) << "row " << line.row;
        std::vector<uint8_t> attrs(77, sprite_cutter::ATTR_NORMAL);
        for (const auto& word : line.highlighted) {
            const size_t at = line.text.find(word);
            ASSERT_NE(at, std::string::npos) << word;
            std::fill_n(attrs.begin() + static_cast<long>(at), word.size(),
                        sprite_cutter::ATTR_HIGHLIGHT);
        }
        for (int i = 0; i < 77; ++i) {
            EXPECT_EQ(shot.attr(line.row, 2 + i), attrs[i])
                << "row " << line.row << " column " << 2 + i;
        }
    }
}

inline void expect_blank(const Shot& shot, int first_row, int last_row) {
    for (int row = first_row; row <= last_row; ++row) {
        expect_lines(shot, {{row, ""}});
    }
}

// The descriptor the next file opened would get: it grows when a file is left open.
inline int lowest_free_descriptor() {
    const int probe = ::dup(0);
    ::close(probe);
    return probe;
}

// The sprite cutter on its main screen, in an empty temporary folder made the current one, with
// keys of type Keys (a RecordingKeys, which takes a shot of the screen at every wait).
template <class Keys = RecordingKeys> struct Shell {
    Shell() {
        tm.pc.set_key_source(&keys);
        sprite_cutter::scr_set_mode(tm.pc, pc::MODE_TEXT_2);
        sprite_cutter::show_main_screen(app);
    }
    // Queues the keys of a key script.
    void type(const std::string& script) {
        const auto words = host::parse_key_script(script);
        ASSERT_TRUE(words) << words.error();
        for (const auto& word : words.value()) {
            keys.keys.push_back(word.key);
        }
    }
    // Sprite bytes that each differ from their neighbours', starting from seed.
    void fill_sprite(int seed) {
        for (size_t i = 0; i < app.sprite_buffer.size(); ++i) {
            app.sprite_buffer[i] = static_cast<uint8_t>(i * 7 + i / 256 + seed);
        }
    }
    // A captured sprite whose every byte differs from its neighbours'.
    void capture_pattern() {
        fill_sprite(1);
        app.sprite_in_memory = 1;
    }
    std::string sprite(size_t size_bytes) const {
        return std::string(app.sprite_buffer.begin(),
                           app.sprite_buffer.begin() + static_cast<long>(size_bytes));
    }
    // The shots taken while "Press any key to continue. " stood on row 13.
    std::vector<const Shot*> message_shots() const {
        std::vector<const Shot*> found;
        for (const Shot& shot : keys.shots) {
            if (shot.text(13, 2, 27) == "Press any key to continue. ") {
                found.push_back(&shot);
            }
        }
        return found;
    }
    // The screen at the last wait for a key.
    const Shot& last_shot() const { return keys.shots.at(keys.shots.size() - 1); }

    const int free_descriptor = lowest_free_descriptor(); // before anything is opened
    TempDir dir;
    CurrentFolder here{dir.path()};
    TestMachine tm;
    Keys keys;
    sprite_cutter::SpriteCutter app{
        tm.pc,
        tm.pc.memory.block(
            tm.pc.memory.allocate(sprite_cutter::SPRITE_BUFFER_SIZE / pc::dos::PARAGRAPH_BYTES)
                .value())};
};

} // namespace test
