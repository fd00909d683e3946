// The window's title for the display it shows: the program, the mode, its size and colours.
#include "host/window/window_keys.h"

#include <gtest/gtest.h>

#include "pc/video.h"

namespace {

TEST(WindowTitle, NamesTheProgramTheModeItsSizeAndColours) {
    EXPECT_EQ(host::display_title("sprivox", pc::mode_info(pc::MODE_EGA_350), 16),
              "sprivox \u2014 mode 16, 640 \u00D7 350, 16 colours");
    EXPECT_EQ(host::display_title("imgconv", pc::mode_info(pc::MODE_TEXT_3), 16),
              "imgconv \u2014 mode 3, 80 \u00D7 25 text, 16 colours");
    EXPECT_EQ(host::display_title("sprivox", pc::mode_info(pc::MODE_VGA_256), 256),
              "sprivox \u2014 mode 19, 320 \u00D7 200, 256 colours");
}

} // namespace
