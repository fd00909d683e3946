// A picture that goes away, or is cut short, after the picture dialog has checked it and while
// the help screen waits for its key: the display's failure is ignored, as every display status
// is, and the selection runs on the blank screen; the sprite captured there is blank, and
// nothing is left open or taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostile/hostile_support.h"
#include "sprite_cutter/shell/main_menu.h"
#include "support/dialog_support.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

enum class Fate { deleted, cut_short };

struct VanishCase {
    const char* label;
    int16_t mode;
    Fate fate;
    size_t sprite_bytes;
};

// A failing case is named by its label.
void PrintTo(const VanishCase& c, std::ostream* os) {
    *os << c.label;
}

// Keys that do to the picture what the case says once the help screen shows, and count at
// every wait the bytes of video memory that are not 0.
class VanishingKeys : public test::RecordingKeys {
public:
    void wait_for_key(pc::Machine& pc) override {
        if (!done && pc.video.mode() <= pc::MODE_TEXT_3 &&
            test::take_shot(pc).text(12, 2, 29) == "Will load PC Paintbrush image") {
            vanish();
            done = true;
        }
        lit_bytes.push_back(count_lit_bytes(pc));
        RecordingKeys::wait_for_key(pc);
    }
    fs::path picture;
    Fate fate = Fate::deleted;
    bool done = false;
    std::vector<size_t> lit_bytes;

private:
    void vanish() const {
        if (fate == Fate::deleted) {
            fs::remove(picture);
        } else {
            fs::resize_file(picture, 10);
        }
    }
    static size_t count_lit_bytes(const pc::Machine& pc) {
        size_t count = 0;
        for (int k = 0; k < 4; ++k) {
            for (uint8_t byte : pc.video.plane(k)) {
                count += byte != 0 ? 1 : 0;
            }
        }
        return count;
    }
};

// A picture that fills the screen of the mode with something other than colour 0.
std::vector<uint8_t> full_picture(int16_t mode) {
    if (mode < 17) {
        return hostile::position_picture();
    }
    const size_t data_bytes = mode == 17 ? 80 * 480 : 320 * 200;
    std::vector<uint8_t> file(128 + data_bytes, 0x07); // bytes below C0h stand for themselves
    std::fill_n(file.begin(), 128, uint8_t{0});
    return file;
}

class VanishedPicture : public ::testing::TestWithParam<VanishCase> {};

TEST_P(VanishedPicture, SelectionRunsOnTheBlankScreenAndCapturesBlank) {
    const VanishCase& c = GetParam();
    test::Shell<VanishingKeys> shell;
    shell.keys.picture = shell.dir / "PIC.PCX";
    shell.keys.fate = c.fate;
    test::write_file(shell.keys.picture, full_picture(c.mode));
    sprite_cutter::select_mode(shell.app, c.mode);
    const unsigned free_before = shell.tm.pc.memory.free_paragraphs();
    shell.type("\"PIC\" Enter Enter Right Down Enter Space");

    EXPECT_EQ(sprite_cutter::load_and_select(shell.app), 0);

    ASSERT_TRUE(shell.keys.done) << "the help screen was not seen";
    const size_t help_wait = 4; // "PIC" and Enter at the dialog, then the help screen
    ASSERT_GT(shell.keys.lit_bytes.size(), help_wait + 1);
    const size_t selection_lit = shell.keys.lit_bytes[help_wait + 1];
    EXPECT_GT(selection_lit, 0u) << "the selection box is shown";
    EXPECT_LT(selection_lit, 2000u) << "and nothing but the box";
    EXPECT_EQ(shell.app.sprite_in_memory, 1);
    EXPECT_EQ(shell.sprite(c.sprite_bytes), std::string(c.sprite_bytes, '\0'));
    bool reported = false;
    for (const auto& shot : shell.keys.shots) {
        reported = reported || shot.text(10, 22, 30) == "Sprite saved to memory buffer.";
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(shell.tm.pc.files.open_count(), 0);
    EXPECT_EQ(shell.tm.pc.memory.free_paragraphs(), free_before);
}

INSTANTIATE_TEST_SUITE_P(Modes, VanishedPicture,
                         ::testing::Values(VanishCase{"Mode13Deleted", 13, Fate::deleted, 2048},
                                           VanishCase{"Mode14Deleted", 14, Fate::deleted, 2048},
                                           VanishCase{"Mode16Deleted", 16, Fate::deleted, 2048},
                                           VanishCase{"Mode17Deleted", 17, Fate::deleted, 512},
                                           VanishCase{"Mode19Deleted", 19, Fate::deleted, 1024},
                                           VanishCase{"Mode14CutShort", 14, Fate::cut_short, 2048},
                                           VanishCase{"Mode17CutShort", 17, Fate::cut_short, 512},
                                           VanishCase{"Mode19CutShort", 19, Fate::cut_short, 1024}),
                         test::CaseName());

// The same steps with the picture left alone: the capture is not blank, so the cases above
// show the vanished file and not a selection that never captures.
TEST(VanishedPicture, APictureLeftAloneGivesASpriteThatIsNotBlank) {
    for (const int16_t mode : {int16_t{14}, int16_t{17}, int16_t{19}}) {
        test::Shell<> shell;
        test::write_file(shell.dir / "PIC.PCX", full_picture(mode));
        sprite_cutter::select_mode(shell.app, mode);
        shell.type("\"PIC\" Enter Enter Right Down Enter Space");
        EXPECT_EQ(sprite_cutter::load_and_select(shell.app), 0);
        EXPECT_NE(shell.sprite(512), std::string(512, '\0')) << "mode " << mode;
    }
}

} // namespace
