// The sprite cutter end to end, headless: a mode-16 picture loaded with F1, the box moved,
// the square captured and saved with F2, checked against the picture it came from.
#include <gtest/gtest.h>

#include "support/pcx_fixture.h"
#include "support/png_reader.h"
#include "support/screen_fixtures.h"
#include "support/test_machine.h"

namespace {

// A picture in which every neighbouring pixel differs and no two rows repeat.
uint8_t scene_colour(int x, int y) {
    return static_cast<uint8_t>((x * 3 + y * 5 + (x ^ y)) & 15);
}

// The 2048 bytes a capture at (box_x, box_y) of the picture gives.
std::string expected_sprite(int box_x, int box_y) {
    return test::ega_sprite([=](int x, int y) { return scene_colour(box_x + x, box_y + y); });
}

void expect_picture_with_ring(const test::ReadPng& shot, int box_x, int box_y) {
    ASSERT_TRUE(shot.ok);
    ASSERT_EQ(shot.width, 640u);
    ASSERT_EQ(shot.height, 350u);
    int wrong = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t colour = scene_colour(x, y);
            const uint8_t want = test::on_ring(x, y, box_x, box_y, 64) ? colour ^ 15 : colour;
            wrong += shot.at(x, y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SpriteCutterEndToEnd, LoadsMovesCapturesAndSavesAMode16Picture) {
    test::TempDir dir;
    test::write_file(dir / "scene.pcx", test::make_pcx_16(640, 350, 640, 350, scene_colour));
    test::write_file(dir / "SHIP.spe", std::string("the old sprite"));
    const std::string keys = "F5 F1 \"SCENE\" Enter text help.txt Enter shot start.png "
                             "Right Right Down 6 2 3 shot moved.png Enter text report.txt Space "
                             "F2 \"SHIP\" Enter text saved.txt Space F10 state end.txt";
    const auto run = test::run_executable(SPRIVOX_EXE, {"--headless", "--keys", keys}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string help = test::read_file(dir / "help.txt");
    EXPECT_NE(help.find("Will load PC Paintbrush image SCENE.pcx in mode 16."), std::string::npos);
    expect_picture_with_ring(test::read_png((dir / "start.png").string()), 0, 0);
    // Right Right Down: (2, 1); 6: x + 16; 2: y + 14; 3: both again.
    expect_picture_with_ring(test::read_png((dir / "moved.png").string()), 34, 29);
    EXPECT_NE(test::read_file(dir / "report.txt").find("Sprite saved to memory buffer."),
              std::string::npos);
    EXPECT_NE(test::read_file(dir / "saved.txt").find("Sprite saved to file SHIP.spe."),
              std::string::npos);

    const std::string sprite = test::read_file(dir / "SHIP.spe");
    ASSERT_EQ(sprite.size(), 2048u);
    EXPECT_EQ(sprite, expected_sprite(34, 29));
    EXPECT_EQ(test::read_file(dir / "SHIP.bak"), "the old sprite");
    EXPECT_EQ(test::read_file(dir / "end.txt"), "mode 3\ncursor 0 0\nbells 0\n");
}

} // namespace
