// Building the ".PIF" names within their 80-byte buffers, and finding a file whatever the case
// of its name's letters.
#include "font_joiner/font_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace font_joiner {
namespace {

namespace fs = std::filesystem;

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

class ResolveFontName : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kernweld-names-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    void touch(const std::string& name) const { std::ofstream(folder / name).put('x'); }
    std::string name(const std::string& leaf) const { return (folder / leaf).string(); }

    fs::path folder;
};

TEST_F(ResolveFontName, PrefersTheExactName) {
    touch("a.PIF");
    touch("A.pif");
    EXPECT_EQ(resolve_font_name(name("a.PIF")), folder / "a.PIF");
}

TEST_F(ResolveFontName, FallsBackToTheLeastNameDifferingOnlyInCase) {
    touch("a.pif");
    touch("A.pIF");
    touch("a.pifx");
    EXPECT_EQ(resolve_font_name(name("a.PIF")), folder / "A.pIF");
}

TEST_F(ResolveFontName, MatchesOnlyTheLastPartOfTheName) {
    fs::create_directory(folder / "Sub");
    touch("Sub/X.pif");
    EXPECT_EQ(resolve_font_name(name("Sub/x.PIF")), folder / "Sub" / "X.pif");
    EXPECT_EQ(resolve_font_name(name("sub/x.PIF")), folder / "sub/x.PIF");
}

TEST_F(ResolveFontName, GivesTheNameItselfWhenNothingMatches) {
    touch("b.PIF");
    EXPECT_EQ(resolve_font_name(name("a.PIF")), folder / "a.PIF");
    EXPECT_EQ(resolve_font_name(name("missing/a.PIF")), folder / "missing/a.PIF");
}

} // namespace
} // namespace font_joiner
