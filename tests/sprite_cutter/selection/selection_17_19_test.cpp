// Tests of the selections of modes 17 and 19: the ring toggled at the edges of the screen, the
// one key table read a code byte at a time (capitals and extended keys included), each
// movement step and its refusal at the edge, and the two capture layouts. The sprite buffer
// lies between canary bytes and is prefilled with them too, so every byte the capture writes,
// and every one it should not, shows.
#include "sprite_cutter/selection/selection_17_19.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/key_script.h"
#include "pc/bios.h"
#include "support/test_machine.h"

namespace {

using sprite_cutter::SPRITE_BUFFER_SIZE;

struct Mode {
    const char* name;
    uint8_t bios_mode;
    int width, height;
    uint16_t box;
    uint8_t toggle; // what a ring pixel's colour number is exclusive-ored with
    uint16_t (*select)(sprite_cutter::SpriteCutter&, uint16_t, std::span<uint8_t>);
};

const Mode M17{"mode17", pc::MODE_MONO_480, 640, 480, 64, 1, sprite_cutter::select_sprite_17};
const Mode M19{"mode19", pc::MODE_VGA_256, 320, 200, 32, 0x0F, sprite_cutter::select_sprite_19};

std::ostream& operator<<(std::ostream& out, const Mode& m) {
    return out << m.name;
}

constexpr size_t CANARY_SIZE = 32;
constexpr uint8_t CANARY = 0xA5;

using Pixel = std::pair<int, int>; // column, row
using Pixels = std::set<Pixel>;

// Colour numbers that differ between neighbours in both directions.
uint8_t pattern(const Mode& m, int x, int y) {
    if (m.toggle == 1) {
        return static_cast<uint8_t>(((x * 3 + y * 5) / 2 + (x ^ y)) & 1);
    }
    return static_cast<uint8_t>(x * 7 + y * 13 + (x * y >> 4));
}

// A machine in the mode showing the pattern, and the sprite cutter over a sprite buffer with
// canaries around it and in it.
struct Rig {
    explicit Rig(const Mode& m) : mode(m) {
        pc::bios::set_video_mode(tm.pc, m.bios_mode);
        for (int y = 0; y < m.height; ++y) {
            for (int x = 0; x < m.width; ++x) {
                tm.pc.video.set_pixel(x, y, pattern(m, x, y));
            }
        }
        backing.fill(CANARY);
        before = screen();
    }
    std::vector<uint8_t> screen() const {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < mode.height; ++y) {
            for (int x = 0; x < mode.width; ++x) {
                pixels.push_back(tm.pc.video.pixel(x, y));
            }
        }
        return pixels;
    }
    // The pixels that differ from the pattern; each must be toggled.
    Pixels changed() const {
        Pixels pixels;
        for (int y = 0; y < mode.height; ++y) {
            for (int x = 0; x < mode.width; ++x) {
                const uint8_t old = before[static_cast<size_t>(y * mode.width + x)];
                if (tm.pc.video.pixel(x, y) != old) {
                    EXPECT_EQ(tm.pc.video.pixel(x, y), old ^ mode.toggle) << x << ", " << y;
                    pixels.insert({x, y});
                }
            }
        }
        return pixels;
    }
    void queue(const std::string& script) {
        const auto words = host::parse_key_script(script);
        ASSERT_TRUE(words.ok()) << words.error();
        for (const auto& word : words.value()) {
            tm.keys.keys.push_back(word.key);
        }
    }
    uint16_t select(const std::string& script, uint16_t box = 0) {
        queue(script);
        return mode.select(app, box != 0 ? box : mode.box, app.sprite_buffer);
    }
    bool buffer_untouched() const {
        return std::all_of(backing.begin(), backing.end(), [](uint8_t b) { return b == CANARY; });
    }

    const Mode& mode;
    test::TestMachine tm;
    std::array<uint8_t, SPRITE_BUFFER_SIZE + 2 * CANARY_SIZE> backing{};
    sprite_cutter::SpriteCutter app{tm.pc,
                                    std::span(backing).subspan(CANARY_SIZE, SPRITE_BUFFER_SIZE)};
    std::vector<uint8_t> before;
};

// The ring around the s x s square at (x, y), less the pixels off the screen.
Pixels ring(const Mode& m, int x, int y, int s) {
    Pixels pixels;
    auto add = [&](int px, int py) {
        if (px >= 0 && px < m.width && py >= 0 && py < m.height) {
            pixels.insert({px, py});
        }
    };
    for (int i = -1; i <= s; ++i) {
        add(x + i, y - 1);
        add(x + i, y + s);
        add(x - 1, y + i);
        add(x + s, y + i);
    }
    return pixels;
}

std::string repeat(int count, const std::string& word) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += word + " ";
    }
    return script;
}

class Selection1719 : public testing::TestWithParam<Mode> {};

TEST_P(Selection1719, AtTheStartOnlyTheRightAndBottomSidesAreDrawn) {
    const Mode& m = GetParam();
    Rig rig(m);
    EXPECT_EQ(rig.select("Esc"), 0);
    const Pixels drawn = rig.changed();
    EXPECT_EQ(drawn, ring(m, 0, 0, m.box));
    EXPECT_EQ(drawn.size(), 2u * m.box + 1);
    EXPECT_TRUE(drawn.count({m.box, m.box})); // the bottom-right corner
    EXPECT_TRUE(rig.buffer_untouched());
}

// Large steps to the largest position, then every step further right or down is refused: only
// the top and left sides show, and the capture takes the last columns and rows.
TEST_P(Selection1719, AtTheLargestPositionOnlyTheTopAndLeftSidesAreDrawn) {
    const Mode& m = GetParam();
    const int x = m.width - m.box, y = m.height - m.box;
    const std::string to_corner =
        repeat(x / 8, "6") + repeat(y / 8, "2") + "6 2 Right Down 3 PgDn ";
    {
        Rig rig(m);
        EXPECT_EQ(rig.select(to_corner + "Esc"), 0);
        EXPECT_EQ(rig.changed(), ring(m, x, y, m.box));
        EXPECT_EQ(rig.changed().size(), 2u * m.box + 1);
    }
    Rig rig(m);
    EXPECT_EQ(rig.select(to_corner + "Enter"), 1);
    EXPECT_TRUE(rig.changed().empty());
    if (m.toggle == 1) {
        EXPECT_EQ(rig.app.sprite_buffer[8 * m.box - 1], [&] {
            uint8_t byte = 0;
            for (int c = 0; c < 8; ++c) {
                byte |= static_cast<uint8_t>(pattern(m, m.width - 8 + c, m.height - 1) << (7 - c));
            }
            return byte;
        }());
    } else {
        EXPECT_EQ(rig.app.sprite_buffer[m.box * m.box - 1], pattern(m, m.width - 1, m.height - 1));
        EXPECT_EQ(rig.app.sprite_buffer[0], pattern(m, x, y));
    }
}

TEST_P(Selection1719, EscLeavesTheBufferAndTheBoxAndEnterOrF10Captures) {
    const Mode& m = GetParam();
    const struct {
        const char* keys;
        uint16_t result;
    } cases[] = {
        {"Esc", 0}, {"D Esc", 0}, {"d x Esc", 0}, {"Enter", 1}, {"F10", 1}, {"Right D F10", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Rig rig(m);
        EXPECT_EQ(rig.select(c.keys), c.result);
        EXPECT_EQ(rig.buffer_untouched(), c.result == 0);
        EXPECT_EQ(rig.changed().empty(), c.result == 1) << "the ring stays only after Esc";
    }
}

// Mode 17: rows of 8 bytes, leftmost pixel in bit 7; mode 19: rows of 32 colour bytes.
TEST_P(Selection1719, CaptureHoldsTheFramedSquareInTheModesLayout) {
    const Mode& m = GetParam();
    Rig rig(m);
    ASSERT_EQ(rig.select("6 6 2 2 Right Right Right Down Enter"), 1); // (19, 17)
    const int x = 19, y = 17, s = m.box;
    const auto buffer = rig.app.sprite_buffer;
    const size_t size = m.toggle == 1 ? size_t(s * s / 8) : size_t(s * s);
    for (int r = 0; r < s; ++r) {
        for (int c = 0; c < s; ++c) {
            const uint8_t colour = pattern(m, x + c, y + r);
            if (m.toggle == 1) {
                const int bit = (buffer[8 * r + c / 8] >> (7 - c % 8)) & 1;
                ASSERT_EQ(bit, colour) << "pixel " << c << ", " << r;
            } else {
                ASSERT_EQ(buffer[s * r + c], colour) << "pixel " << c << ", " << r;
            }
        }
    }
    // Mode 17 clears the byte after the sprite; nothing after that is touched.
    const size_t cleared = m.toggle == 1 ? 1 : 0;
    for (size_t i = size; i < size + cleared; ++i) {
        EXPECT_EQ(buffer[i], 0) << "byte " << i;
    }
    for (size_t i = CANARY_SIZE + size + cleared; i < rig.backing.size(); ++i) {
        ASSERT_EQ(rig.backing[i], CANARY) << "byte " << i - CANARY_SIZE;
    }
    for (size_t i = 0; i < CANARY_SIZE; ++i) {
        ASSERT_EQ(rig.backing[i], CANARY) << "before the buffer";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Selection1719, testing::Values(M17, M19),
                         [](const testing::TestParamInfo<Mode>& row) { return row.param.name; });

// Each movement rule and its refusal: the keys, then where the ring shows after Esc.

struct MoveCase {
    const char* name;
    const Mode* mode;
    std::string keys;
    int x, y;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
    return out << c.name;
}

class Selection1719Moves : public testing::TestWithParam<MoveCase> {};

TEST_P(Selection1719Moves, BoxEndsWhereTheRulesPutIt) {
    const MoveCase& c = GetParam();
    Rig rig(*c.mode);
    EXPECT_EQ(rig.select(c.keys + " Esc"), 0);
    EXPECT_EQ(rig.changed(), ring(*c.mode, c.x, c.y, c.mode->box));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Selection1719Moves,
    testing::Values(
        MoveCase{"up_8_refused_at_row_5", &M17, repeat(5, "Down") + "8", 0, 5},
        MoveCase{"up_1_from_row_5", &M17, repeat(5, "Down") + "Up", 0, 4},
        MoveCase{"up_8_from_row_8", &M17, "2 8", 0, 0},
        MoveCase{"right_8_refused_at_570", &M17, repeat(71, "6") + "Right Right 6", 570, 0},
        MoveCase{"right_1_from_570", &M17, repeat(71, "6") + "Right Right Right", 571, 0},
        MoveCase{"right_1_refused_at_576", &M17, repeat(72, "6") + "Right", 576, 0},
        MoveCase{"down_1_refused_at_416", &M17, repeat(52, "2") + "Down", 0, 416},
        MoveCase{"down_1_to_416", &M17, repeat(51, "2") + repeat(9, "Down"), 0, 416},
        MoveCase{"right_1_to_288", &M19, repeat(35, "6") + repeat(9, "Right"), 288, 0},
        MoveCase{"left_and_up_refused_at_0", &M17, "Left Up 4 8 Home 7", 0, 0},
        MoveCase{"left_8_refused_at_7", &M17, repeat(7, "Right") + "4 Left", 6, 0},
        MoveCase{"right_8_refused_at_281", &M19, repeat(35, "6") + "Right 6", 281, 0},
        MoveCase{"right_1_from_281", &M19, repeat(35, "6") + "Right Right", 282, 0},
        MoveCase{"down_refused_at_168", &M19, repeat(21, "2") + "Down 2", 0, 168},
        MoveCase{"up_8_from_168", &M19, repeat(21, "2") + "8", 0, 160},
        MoveCase{"home_on_the_top_row_moves_left_only", &M17, "6 Right Right Home", 9, 0},
        MoveCase{"end_on_the_bottom_row_moves_left_only", &M19, repeat(21, "2") + "6 End", 7, 168},
        MoveCase{"pgup_and_pgdn", &M19, "PgDn PgDn PgUp", 3, 1},
        MoveCase{"digit_7_at_3_100", &M17,
                 "Right Right Right " + repeat(12, "2") + repeat(4, "Down") + "7", 3, 92},
        MoveCase{"digit_9_at_0_16", &M19, "2 2 9", 8, 8},
        MoveCase{"digit_1_at_3_0", &M17, "Right Right Right 1", 3, 8},
        MoveCase{"digit_3", &M19, "3 3", 16, 16},
        MoveCase{"keypad_digits", &M17, "KP6 KP2 KP3", 16, 16},
        MoveCase{"digit_5_does_nothing", &M19, "Right 5", 1, 0},
        MoveCase{"capital_h_is_up", &M17, "Down Down H", 0, 1},
        MoveCase{"lower_case_h_does_nothing", &M17, "Down Down h", 0, 2},
        MoveCase{"capitals_p_k_m", &M19, "P P M M M K", 2, 2},
        MoveCase{"capitals_g_i_o_q", &M17, "Q Q Q I O G", 2, 2},
        // Alt+M and Alt+N come as extended keys whose second codes are those of 2 and 1.
        MoveCase{"extended_key_with_a_digits_code", &M19, "6 6 Alt+M Alt+N", 8, 16},
        MoveCase{"other_letters_do_nothing", &M17, "Right a z Y 0 Space", 1, 0}),
    [](const testing::TestParamInfo<MoveCase>& row) { return std::string(row.param.name); });

// Mode 17 packs the pixels eight to a byte in reading order with no gap at a row's end.

TEST(Selection17Capture, HalfWhiteFirstRowGivesFourFullBytesThenFourEmpty) {
    Rig rig(M17);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            rig.tm.pc.video.set_pixel(8 + x, 24 + y, y == 0 && x < 32 ? 1 : 0);
        }
    }
    ASSERT_EQ(rig.select("6 2 2 2 Enter"), 1);
    const std::vector<uint8_t> first(rig.app.sprite_buffer.begin(),
                                     rig.app.sprite_buffer.begin() + 16);
    EXPECT_EQ(first,
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Selection17Capture, BoxNotAMultipleOf8RunsOnAcrossRowEnds) {
    Rig rig(M17);
    constexpr int s = 12; // 144 pixels: 18 bytes, and the 19th cleared
    ASSERT_EQ(rig.select("Right Down Enter", s), 1);
    for (int i = 0; i < s * s; ++i) {
        const int bit = (rig.app.sprite_buffer[i / 8] >> (7 - i % 8)) & 1;
        ASSERT_EQ(bit, pattern(M17, 1 + i % s, 1 + i / s)) << "pixel " << i;
    }
    EXPECT_EQ(rig.app.sprite_buffer[18], 0);
    EXPECT_EQ(rig.app.sprite_buffer[19], CANARY);
}

TEST(Selection19Capture, RowsFollowOneAnotherThirtyTwoBytesApart) {
    Rig rig(M19);
    ASSERT_EQ(rig.select("6 2 Right Down Enter"), 1); // (9, 9)
    EXPECT_EQ(rig.app.sprite_buffer[0], rig.tm.pc.video.cpu_read(9 * 320 + 9));
    EXPECT_EQ(rig.app.sprite_buffer[32], rig.tm.pc.video.cpu_read(10 * 320 + 9));
    EXPECT_EQ(rig.app.sprite_buffer[1023], rig.tm.pc.video.cpu_read(40 * 320 + 40));
}

// A buffer smaller than the sprite takes what fits and nothing beyond it.
TEST(Selection1719Buffer, ShortBufferIsNotOverrun) {
    for (const Mode* m : {&M17, &M19}) {
        SCOPED_TRACE(m->name);
        Rig rig(*m);
        rig.queue("Enter");
        const auto buffer = rig.app.sprite_buffer.first(100);
        EXPECT_EQ(m->select(rig.app, m->box, buffer), 1);
        for (size_t i = CANARY_SIZE + 100; i < rig.backing.size(); ++i) {
            ASSERT_EQ(rig.backing[i], CANARY) << "byte " << i - CANARY_SIZE;
        }
    }
}

} // namespace
