// The dependency file's rules, with names escaped as make and ninja read them back, and the
// names neither can read refused.
#include <gtest/gtest.h>

#include "artport/build/depfile.h"

namespace {

TEST(ArtportDepfile, EscapesBlanksHashesAndDollars) {
    const auto text = artport::dependency_text(
        {{{"art/SHIP.PCX", "art/SHIP.p13"}, {"art/my ship.png", "build.list"}},
         {{}, {"art/SHIP.PCX"}}, // a line that writes nothing has no rule
         {{"a#1.spe"}, {"$HOME.png"}}});
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(text.value(), "art/SHIP.PCX art/SHIP.p13: art/my\\ ship.png build.list\n"
                            "a\\#1.spe: $$HOME.png\n");
}

TEST(ArtportDepfile, RefusesNamesNeitherCanReadBack) {
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {
        {"c:ship.png", "c:ship.png holds a colon, which a make-style dependency file cannot name"},
        {"a\nb", "a\nb holds a line end, which a make-style dependency file cannot name"},
        {"a\\b", "a\\b holds a backslash, which a make-style dependency file cannot name"},
        {"50%.png", "50%.png holds a '%', which a make-style dependency file cannot name"},
    };
    for (const auto& c : cases) {
        const auto text = artport::dependency_text({{{"OUT.PCX"}, {c.name}}});
        ASSERT_FALSE(text) << c.name;
        EXPECT_EQ(text.error(), c.fault);
    }
}

} // namespace
