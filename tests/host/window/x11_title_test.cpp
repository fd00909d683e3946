// The title in ASCII, for the oldest window managers: the em dash a hyphen, the multiplication
// sign an x, any other character beyond ASCII a question mark.
#include "host/window/x11_title.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitle, HasAnAsciiForm) {
    EXPECT_EQ(host::ascii_title("sprivox \u2014 mode 17, 640 \u00D7 480, 2 colours \u00E9"),
              "sprivox - mode 17, 640 x 480, 2 colours ?");
}

} // namespace
