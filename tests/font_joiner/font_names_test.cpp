// Building the ".PIF" names within their 80-byte buffers.
#include "font_joiner/font_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace font_joiner {
namespace {

// Runs build_font_name over a table around the length limit: 75 characters plus the four of ".PIF"
// and a terminator fill 80 bytes exactly, so 76 gives nullopt, while an existing extension is
// simply followed by another.
TEST(BuildFontName, AppendsTheExtensionWithinTheNameBuffer) {
    const struct {
        std::string argument;
        std::optional<std::string> name;
    } cases[] = {
        {"a", "a.PIF"},
        {"A.PIF", "A.PIF.PIF"},
        {"fonts/big", "fonts/big.PIF"},
        {std::string(75, 'n'), std::string(75, 'n') + ".PIF"},
        {std::string(76, 'n'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(build_font_name(c.argument), c.name);
    }
}

} // namespace
} // namespace font_joiner
