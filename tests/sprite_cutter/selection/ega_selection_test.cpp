// Tests of the selection box in the 16-colour modes: which ring pixels are drawn at the edges,
// how each key and step moves the square, and the four-plane layout of a capture.
#include "sprite_cutter/selection/ega_selection.h"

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

using sprite_cutter::EgaSelectionState;
using sprite_cutter::SPRITE_BUFFER_SIZE;

// The number goes both to the BIOS mode set and to the sprite cutter's screen_mode, and the size
// becomes the screen size whose edges stop the box and clip its ring.
struct Mode {
    uint8_t number;
    int16_t width, height;
};
// With a box of 64 x 64, the furthest position is width - 64 and height - 64: (256, 136) in mode
// 13, (576, 136) in mode 14 and (576, 286) in mode 16. The limits in the case tables below come
// from these sums.
constexpr Mode MODE_13{13, 320, 200};
constexpr Mode MODE_14{14, 640, 200};
constexpr Mode MODE_16{16, 640, 350};
constexpr std::array<Mode, 3> MODES{MODE_13, MODE_14, MODE_16};

// A stray write is noticed up to 32 bytes before or after the sprite buffer, provided it stores
// something other than the canary value.
constexpr size_t CANARY_SIZE = 32;
constexpr uint8_t CANARY = 0xA5;

using Pixel = std::pair<int, int>; // column, row
using Pixels = std::set<Pixel>;

// A machine in one of the modes, and the sprite cutter over a sprite buffer with canary bytes
// on both sides of it.
struct Rig {
    // The fill covers the whole of backing, so the sprite buffer itself also starts out as canary
    // bytes, not zeros. Tests that care what the buffer held before a capture fill it themselves.
    explicit Rig(Mode mode) {
        pc::bios::set_video_mode(tm.pc, mode.number);
        app.screen_mode = mode.number;
        app.screen_width = mode.width;
        app.screen_height = mode.height;
        backing.fill(CANARY);
    }
    // The size the display really has, which may differ from app.screen_width and
    // app.screen_height. The scans below use it, so they also see pixels drawn outside the size
    // the sprite cutter was told.
    int video_width() const { return tm.pc.video.info().width; }
    int video_height() const { return tm.pc.video.info().height; }
    void put(int x, int y, uint8_t colour) {
        pc::bios::write_pixel(tm.pc, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y), colour);
    }
    uint8_t at(int x, int y) const {
        return pc::bios::read_pixel(tm.pc, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    }
    // Every pixel of the display gets a colour that differs from its neighbours'.
    void paint_pattern() {
        // One step right adds 7 and one step down adds 3, modulo 16, so neither gives the same
        // colour again: (0, 0) is 0, (1, 0) is 7 and (0, 1) is 3. A capture that is one column or
        // one row off therefore fails to match.
        for (int y = 0; y < video_height(); ++y) {
            for (int x = 0; x < video_width(); ++x) {
                put(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
            }
        }
    }
    void paint(uint8_t colour) {
        for (int y = 0; y < video_height(); ++y) {
            for (int x = 0; x < video_width(); ++x) {
                put(x, y, colour);
            }
        }
    }
    // The pixels are stored row by row, so (x, y) is at y * video_width() + x. changed_since and
    // the capture test index the snapshot by that same formula.
    std::vector<uint8_t> screen() const {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < video_height(); ++y) {
            for (int x = 0; x < video_width(); ++x) {
                pixels.push_back(at(x, y));
            }
        }
        return pixels;
    }
    // The pixels that differ from before; each must be its old colour with all planes inverted.
    Pixels changed_since(const std::vector<uint8_t>& before) const {
        // The snapshot must come from this rig in the same mode, or the indexes do not line up.
        // Inverting four bits changes any colour, 5 to 10 for example, so no inverted pixel can be
        // overlooked. A pixel that changed to some other colour fails the check and still goes
        // into the set.
        Pixels changed;
        for (int y = 0; y < video_height(); ++y) {
            for (int x = 0; x < video_width(); ++x) {
                const uint8_t old = before[static_cast<size_t>(y * video_width() + x)];
                if (at(x, y) != old) {
                    EXPECT_EQ(at(x, y), old ^ 0x0F) << "pixel " << x << ", " << y;
                    changed.insert({x, y});
                }
            }
        }
        return changed;
    }
    // Runs the selection over the keys of a key script.
    uint16_t select(const std::string& script) {
        // A script that does not parse fails the test and gives 0xFFFF, which differs from the 0
        // of Esc and the 1 of a capture that callers compare with.
        const auto words = host::parse_key_script(script);
        if (!words.ok()) {
            ADD_FAILURE() << words.error();
            return 0xFFFF;
        }
        // The keys are queued in full before the selection starts, so the script has to contain
        // the key that ends it. The scripts in these tests finish with Esc, Enter or F10.
        for (const auto& word : words.value()) {
            tm.keys.keys.push_back(word.key);
        }
        return sprite_cutter::select_sprite_ega(app);
    }
    // The tests write positions as column, row, but toggle_box_ega takes the row first, so the two
    // are swapped here. Swapping them again in a caller would move the ring to the mirrored
    // position.
    void toggle(int x, int y) {
        sprite_cutter::toggle_box_ega(app, static_cast<int16_t>(y), static_cast<int16_t>(x), 64,
                                      64);
    }
    std::span<uint8_t> sprite() { return app.sprite_buffer; }
    void expect_canaries() const {
        // The guard after the buffer begins at CANARY_SIZE + SPRITE_BUFFER_SIZE, which is 32 +
        // 2048 = 2080, and runs to the end of backing.
        for (size_t i = 0; i < CANARY_SIZE; ++i) {
            EXPECT_EQ(backing[i], CANARY) << "before the buffer, byte " << i;
            EXPECT_EQ(backing[CANARY_SIZE + SPRITE_BUFFER_SIZE + i], CANARY)
                << "after the buffer, byte " << i;
        }
    }

    // Members are initialised in the order they are declared. app is built from tm.pc and a span
    // over backing, so both have to stay above it.
    test::TestMachine tm;
    std::array<uint8_t, SPRITE_BUFFER_SIZE + 2 * CANARY_SIZE> backing{};
    sprite_cutter::SpriteCutter app{tm.pc,
                                    std::span(backing).subspan(CANARY_SIZE, SPRITE_BUFFER_SIZE)};
};

// All 260 pixels of the ring around the square at (x, y), less those outside width x height.
Pixels ring_within(int x, int y, int width, int height) {
    // Each side is walked from -1 to 64, 66 pixels, which visits the four corners twice: 4 * 66 =
    // 264 visits. The set keeps one of each, leaving 260.
    Pixels ring;
    auto add = [&](int px, int py) {
        if (px >= 0 && px < width && py >= 0 && py < height) {
            ring.insert({px, py});
        }
    };
    for (int i = -1; i <= 64; ++i) {
        add(x + i, y - 1);
        add(x + i, y + 64);
        add(x - 1, y + i);
        add(x + 64, y + i);
    }
    return ring;
}

// Every word is followed by a space, so the result can be joined directly to more keys. A count of
// 0 gives an empty string.
std::string repeat(int count, const std::string& word) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        script += word + " ";
    }
    return script;
}

// The box starts at (0, 0), which puts the ring's top side in row -1 and its left side in column
// -1, both off the screen. What remains is 64 + 64 pixels and the corner at (64, 64), 129 in all.
// Esc is the single key, so the ring drawn at the start is still there to be compared.
TEST(EgaSelectionRing, AtTheStartOnlyTheRightSideTheCornerAndTheBottomAreDrawn) {
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.number);
        Rig rig(mode);
        rig.paint_pattern();
        const auto before = rig.screen();
        EXPECT_EQ(rig.select("Esc"), 0);
        Pixels expected{{64, 64}};
        for (int i = 0; i < 64; ++i) {
            expected.insert({64, i}); // right side
            expected.insert({i, 64}); // bottom side
        }
        EXPECT_EQ(rig.changed_since(before), expected);
        EXPECT_EQ(expected.size(), 129u);
    }
}

// Here the right side would be column 256 + 64 = 320 and the bottom side row 136 + 64 = 200, each
// just past the last one. A column that wrapped round to the next row would show up as an extra
// changed pixel.
TEST(EgaSelectionRing, InTheBottomRightCornerOfMode13OnlyTheTopAndLeftAreDrawn) {
    Rig rig(MODE_13);
    rig.paint_pattern();
    const auto before = rig.screen();
    rig.toggle(256, 136);
    Pixels expected{{255, 135}};
    for (int i = 0; i < 64; ++i) {
        expected.insert({256 + i, 135}); // top side
        expected.insert({255, 136 + i}); // left side
    }
    EXPECT_EQ(rig.changed_since(before), expected);
}

TEST(EgaSelectionRing, PartsBeyondAnEdgeAreLeftOutAndASecondToggleRestores) {
    struct Case {
        Mode mode;
        int x, y;
        size_t pixels;
    };
    // The last number follows from the sides that fit. Four sides and four corners give 4 * 64 + 4
    // = 260; three sides with the two corners between them give 3 * 64 + 2 = 194; two sides with
    // one corner give 129. The boxes at (1, 1) and (255, 135) in mode 13 are the tightest that
    // keep the whole ring, which then lies on the outermost rows and columns.
    const Case cases[] = {
        {MODE_13, 0, 0, 129},     {MODE_13, 256, 0, 129},   {MODE_13, 0, 136, 129},
        {MODE_13, 256, 136, 129}, {MODE_13, 100, 50, 260},  {MODE_13, 1, 1, 260},
        {MODE_13, 255, 135, 260}, {MODE_14, 576, 0, 129},   {MODE_14, 0, 136, 129},
        {MODE_14, 576, 136, 129}, {MODE_14, 576, 50, 194},  {MODE_14, 300, 0, 194},
        {MODE_16, 576, 286, 129}, {MODE_16, 0, 286, 129},   {MODE_16, 300, 286, 194},
        {MODE_16, 0, 200, 194},   {MODE_16, 300, 200, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int{c.mode.number} << " at " << c.x << ", " << c.y);
        Rig rig(c.mode);
        rig.paint_pattern();
        const auto before = rig.screen();
        rig.toggle(c.x, c.y);
        const Pixels changed = rig.changed_since(before);
        EXPECT_EQ(changed, ring_within(c.x, c.y, c.mode.width, c.mode.height));
        EXPECT_EQ(changed.size(), c.pixels);
        // Inverting a pixel twice gives back its colour, so drawing and erasing are the same call.
        // This holds at the edges as long as both calls leave out the same pixels.
        rig.toggle(c.x, c.y);
        EXPECT_TRUE(rig.screen() == before);
    }
}

// The edges are those of the size the shell set for the mode, not of whatever the display
// holds: on a 640 x 350 display told it is 320 x 200, column 320 and row 200 stay untouched.
TEST(EgaSelectionRing, EdgesAreTheScreenSizeSetForTheMode) {
    // All 260 ring pixels would fit on the real display, so clipping by the display's size would
    // change 260 pixels instead of the expected 129.
    Rig rig(MODE_16);
    rig.app.screen_width = 320;
    rig.app.screen_height = 200;
    rig.paint_pattern();
    const auto before = rig.screen();
    rig.toggle(256, 136);
    EXPECT_EQ(rig.changed_since(before), ring_within(256, 136, 320, 200));
}

// The step functions are called directly, without keys or drawing. A step that would pass an edge
// stops on it instead of being refused: from 250, right_16 would reach 266, so mode 13 gives 256,
// while mode 14 has room and gives 266. Likewise left_16 from 15 gives 0, not -1.
TEST(EgaSelectionMovement, EachStepFollowsItsEdgeRule) {
    using Step = void (*)(EgaSelectionState&, const sprite_cutter::SpriteCutter&);
    struct Case {
        Mode mode;
        const char* name;
        Step step;
        int16_t from_x, from_y, to_x, to_y;
    };
    using namespace sprite_cutter;
    const Case cases[] = {
        {MODE_13, "left_1", ega_left_1, 0, 7, 0, 7},
        {MODE_13, "left_1", ega_left_1, 1, 7, 0, 7},
        {MODE_13, "right_1", ega_right_1, 255, 7, 256, 7},
        {MODE_13, "right_1", ega_right_1, 256, 7, 256, 7},
        {MODE_14, "right_1", ega_right_1, 575, 7, 576, 7},
        {MODE_14, "right_1", ega_right_1, 576, 7, 576, 7},
        {MODE_13, "up_1", ega_up_1, 7, 0, 7, 0},
        {MODE_13, "up_1", ega_up_1, 7, 1, 7, 0},
        {MODE_13, "down_1", ega_down_1, 7, 135, 7, 136},
        {MODE_13, "down_1", ega_down_1, 7, 136, 7, 136},
        {MODE_16, "down_1", ega_down_1, 7, 136, 7, 137},
        {MODE_16, "down_1", ega_down_1, 7, 286, 7, 286},
        {MODE_13, "left_16", ega_left_16, 20, 7, 4, 7},
        {MODE_13, "left_16", ega_left_16, 16, 7, 0, 7},
        {MODE_13, "left_16", ega_left_16, 15, 7, 0, 7},
        {MODE_13, "left_16", ega_left_16, 0, 7, 0, 7},
        {MODE_13, "right_16", ega_right_16, 200, 7, 216, 7},
        {MODE_13, "right_16", ega_right_16, 250, 7, 256, 7},
        {MODE_13, "right_16", ega_right_16, 256, 7, 256, 7},
        {MODE_14, "right_16", ega_right_16, 250, 7, 266, 7},
        {MODE_14, "right_16", ega_right_16, 570, 7, 576, 7},
        {MODE_16, "right_16", ega_right_16, 576, 7, 576, 7},
        {MODE_13, "up_14", ega_up_14, 7, 100, 7, 86},
        {MODE_13, "up_14", ega_up_14, 7, 14, 7, 0},
        {MODE_13, "up_14", ega_up_14, 7, 10, 7, 0},
        {MODE_13, "up_14", ega_up_14, 7, 0, 7, 0},
        {MODE_13, "down_14", ega_down_14, 7, 130, 7, 136},
        {MODE_13, "down_14", ega_down_14, 7, 136, 7, 136},
        {MODE_14, "down_14", ega_down_14, 7, 122, 7, 136},
        {MODE_14, "down_14", ega_down_14, 7, 100, 7, 114},
        {MODE_16, "down_14", ega_down_14, 7, 136, 7, 150},
        {MODE_16, "down_14", ega_down_14, 7, 280, 7, 286},
        {MODE_16, "down_14", ega_down_14, 7, 286, 7, 286},
    };
    for (const Case& c : cases) {
        Rig rig(c.mode);
        // The position is all that is checked afterwards; the other two fields start at 0 and are
        // not compared.
        EgaSelectionState state{c.from_x, c.from_y, 0, 0};
        c.step(state, rig.app);
        EXPECT_EQ(std::make_pair(state.box_x, state.box_y), std::make_pair(c.to_x, c.to_y))
            << "ega_" << c.name << " in mode " << int{c.mode.number} << " from " << c.from_x << ", "
            << c.from_y;
    }
}

TEST(EgaSelectionKeys, KeysMoveTheBoxAndEscLeavesItOnTheScreen) {
    struct Case {
        Mode mode;
        std::string keys;
        int x, y;
    };
    // Three columns right, then 7 * 14 = 98 rows and two more make (3, 100). A following 7 goes up
    // and left: the column stops at 0 while the row still moves the full 14 to 86, so each axis is
    // limited on its own.
    const std::string to_3_100 = repeat(3, "Right") + repeat(7, "2") + "Down Down ";
    // 15 * 16 + 10 = 250, six columns short of mode 13's limit, so the next 6 is cut to 256 and
    // later moves right change nothing.
    const std::string to_250 = repeat(15, "6") + repeat(10, "Right");
    // Arrow and diagonal keys move by one pixel, digits by 16 columns and 14 rows. In the row with
    // H, K, M, P and D, the letters share their codes with the second byte DOS gives for the arrow
    // keys and F10, and they must neither move the box nor capture.
    const Case cases[] = {
        {MODE_16, "", 0, 0},
        {MODE_16, "Left Up", 0, 0},
        {MODE_16, "Right Right Left", 1, 0},
        {MODE_16, "Down Down Up", 0, 1},
        {MODE_16, "Home", 0, 0},
        {MODE_16, "Right Right Home", 1, 0},
        {MODE_16, "Right Down Down Home", 0, 1},
        {MODE_16, "PgUp", 1, 0},
        {MODE_16, "PgDn", 1, 1},
        {MODE_16, "End", 0, 1},
        {MODE_16, "Right Right Down End", 1, 2},
        {MODE_16, "6", 16, 0},
        {MODE_16, "KP6", 16, 0},
        {MODE_16, "Shift+Right", 16, 0},
        {MODE_16, "2", 0, 14},
        {MODE_16, "6 6 4", 16, 0},
        {MODE_16, "2 2 8", 0, 14},
        {MODE_16, "3", 16, 14},
        {MODE_16, "2 9", 16, 0},
        {MODE_16, "6 2 2 1", 0, 42},
        {MODE_16, "7", 0, 0},
        {MODE_16, to_3_100, 3, 100},
        {MODE_16, to_3_100 + "7", 0, 86},
        {MODE_16, "Right Down H K M P 5 KP5 Shift+KP5 D", 1, 1},
        {MODE_16, repeat(30, "2"), 0, 286},
        {MODE_16, repeat(40, "3"), 576, 286},
        {MODE_14, repeat(20, "2"), 0, 136},
        {MODE_14, repeat(40, "6"), 576, 0},
        {MODE_13, repeat(20, "PgDn"), 20, 20},
        {MODE_13, repeat(20, "2"), 0, 136},
        {MODE_13, to_250, 250, 0},
        {MODE_13, to_250 + "6", 256, 0},
        {MODE_13, to_250 + "6 6 Right", 256, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int{c.mode.number} << ": " << c.keys);
        Rig rig(c.mode);
        rig.paint_pattern();
        const auto before = rig.screen();
        EXPECT_EQ(rig.select(c.keys + " Esc"), 0);
        // Comparing the whole screen with the ring at the final position also proves that each
        // earlier ring was erased, since a pixel left inverted on the way would count as changed.
        EXPECT_EQ(rig.changed_since(before), ring_within(c.x, c.y, c.mode.width, c.mode.height));
        EXPECT_EQ(rig.app.sprite_in_memory, 0);
    }
}

TEST(EgaSelectionKeys, EscTouchesNeitherTheBufferNorTheFlag) {
    // Starting from 0 shows that Esc does not set the flag, and starting from 1 that it does not
    // clear the flag of a sprite captured earlier.
    for (const uint16_t flag : {uint16_t{0}, uint16_t{1}}) {
        Rig rig(MODE_16);
        rig.paint_pattern();
        std::fill(rig.sprite().begin(), rig.sprite().end(), uint8_t{0x5A});
        rig.app.sprite_in_memory = flag;
        EXPECT_EQ(rig.select("6 2 Esc"), 0);
        EXPECT_EQ(rig.app.sprite_in_memory, flag);
        for (const uint8_t byte : rig.sprite()) {
            ASSERT_EQ(byte, 0x5A);
        }
        rig.expect_canaries();
    }
}

// The colour number of the square's pixel (c, r) as the four planes of the buffer hold it.
int captured_colour(std::span<const uint8_t> sprite, int c, int r) {
    // Plane k starts at byte 512 * k and supplies bit k of the colour. A row takes 8 bytes with
    // its leftmost pixel in the top bit, so pixel (9, 2) is in byte 8 * 2 + 1 = 17 of each plane,
    // at bit 6, mask 0x40.
    int colour = 0;
    for (int k = 0; k < 4; ++k) {
        const uint8_t byte = sprite[static_cast<size_t>(512 * k + 8 * r + c / 8)];
        colour |= ((byte >> (7 - c % 8)) & 1) << k;
    }
    return colour;
}

TEST(EgaSelectionCapture, EnterAndF10CaptureTheSquareUnderTheBoxAndDrawTheRingAgain) {
    for (const Mode& mode : MODES) {
        for (const char* key : {"Enter", "F10"}) {
            SCOPED_TRACE(::testing::Message() << "mode " << int{mode.number} << ", " << key);
            Rig rig(mode);
            rig.paint_pattern();
            const auto before = rig.screen();
            // The keys put the box at (16 + 1, 14 + 1) = (17, 15). Column 17 is not a multiple of
            // 8, so the square does not line up with whole bytes of screen memory.
            EXPECT_EQ(rig.select(std::string("6 2 Right Down ") + key), 1);
            EXPECT_EQ(rig.app.sprite_in_memory, 1);
            for (int r = 0; r < 64; ++r) {
                for (int c = 0; c < 64; ++c) {
                    // The buffer is compared with the snapshot taken before the selection, so an
                    // inverted ring pixel caught in the capture would be a mismatch.
                    ASSERT_EQ(captured_colour(rig.sprite(), c, r),
                              before[static_cast<size_t>((15 + r) * rig.video_width() + 17 + c)])
                        << "pixel " << c << ", " << r;
                }
            }
            EXPECT_EQ(rig.changed_since(before), ring_within(17, 15, mode.width, mode.height));
            rig.expect_canaries();
        }
    }
}

// One coloured pixel is captured and all 2048 bytes are checked. Colour 5 has bits 0 and 2, so at
// (0, 0) it sets 0x80 in bytes 0 and 2 * 512 = 1024. Colour 10 at (63, 63) has bits 1 and 3 and
// sets the last bit of those planes, in bytes 1023 and 2047.
TEST(EgaSelectionCapture, EachBitOfAPixelLandsInItsPlane) {
    struct Case {
        Mode mode;
        int box_x, box_y;
        int c, r;
        uint8_t colour;
        std::vector<std::pair<size_t, uint8_t>> bytes; // every byte that is not 0
    };
    const Case cases[] = {
        {MODE_16, 0, 0, 0, 0, 5, {{0, 0x80}, {1024, 0x80}}},
        {MODE_13, 256, 136, 0, 0, 5, {{0, 0x80}, {1024, 0x80}}},
        {MODE_16, 0, 0, 9, 2, 15, {{17, 0x40}, {529, 0x40}, {1041, 0x40}, {1553, 0x40}}},
        {MODE_14, 100, 50, 9, 2, 15, {{17, 0x40}, {529, 0x40}, {1041, 0x40}, {1553, 0x40}}},
        {MODE_16, 576, 286, 63, 63, 10, {{1023, 0x01}, {2047, 0x01}}},
        {MODE_13, 3, 7, 7, 0, 1, {{0, 0x01}}},
        {MODE_16, 40, 30, 8, 1, 8, {{1545, 0x80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int{c.mode.number} << ", colour "
                                          << int{c.colour} << " at " << c.c << ", " << c.r);
        Rig rig(c.mode);
        // With 0x33 everywhere beforehand, a capture that merely added bits, or skipped bytes
        // whose pixels are 0, would leave traces of the old contents.
        std::fill(rig.sprite().begin(), rig.sprite().end(), uint8_t{0x33});
        rig.put(c.box_x + c.c, c.box_y + c.r, c.colour);
        const auto before = rig.screen();
        // capture_sprite_ega is called with the ring already on the screen, as it is during a
        // selection. The snapshot comes before this toggle, so the check below requires the ring
        // to be still visible, or drawn again, after the capture.
        rig.toggle(c.box_x, c.box_y);
        sprite_cutter::capture_sprite_ega(rig.app, static_cast<int16_t>(c.box_y),
                                          static_cast<int16_t>(c.box_x));
        std::vector<uint8_t> expected(SPRITE_BUFFER_SIZE, 0);
        for (const auto& [index, value] : c.bytes) {
            expected[index] = value;
        }
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rig.sprite().begin()));
        EXPECT_EQ(rig.changed_since(before),
                  ring_within(c.box_x, c.box_y, c.mode.width, c.mode.height));
        rig.expect_canaries();
    }
}

// Each plane is 512 equal bytes: colour 6 is binary 0110, so planes 1 and 2 are 0xFF and planes 0
// and 3 are 0. The earlier contents differ from the result, for example 0xFF before colour 0, so
// every bit has to be cleared as well as set.
TEST(EgaSelectionCapture, AUniformSquareFillsEachPlaneWithItsBit) {
    struct Case {
        Mode mode;
        uint8_t colour;
        uint8_t held_before;
        std::array<uint8_t, 4> planes;
    };
    const Case cases[] = {
        {MODE_13, 15, 0x00, {0xFF, 0xFF, 0xFF, 0xFF}},
        {MODE_16, 15, 0x12, {0xFF, 0xFF, 0xFF, 0xFF}},
        {MODE_14, 0, 0xFF, {0x00, 0x00, 0x00, 0x00}},
        {MODE_16, 0, 0x5C, {0x00, 0x00, 0x00, 0x00}},
        {MODE_16, 6, 0x81, {0x00, 0xFF, 0xFF, 0x00}},
        {MODE_13, 9, 0x00, {0xFF, 0x00, 0x00, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << int{c.mode.number} << ", colour " << int{c.colour});
        Rig rig(c.mode);
        rig.paint(c.colour);
        std::fill(rig.sprite().begin(), rig.sprite().end(), c.held_before);
        EXPECT_EQ(rig.select("Enter"), 1);
        for (size_t i = 0; i < SPRITE_BUFFER_SIZE; ++i) {
            ASSERT_EQ(rig.sprite()[i], c.planes[i / 512]) << "byte " << i;
        }
        rig.expect_canaries();
    }
}

} // namespace
