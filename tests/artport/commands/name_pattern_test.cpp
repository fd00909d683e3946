// Name patterns: one printf-style number, with the zero flag and a width, "%%" a "%"; any
// other pattern is refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "artport/commands/name_pattern.h"

namespace {

using artport::NamePattern;

TEST(NamePattern, PutsTheNumberInItsPlace) {
    const struct {
        const char* pattern;
        int number;
        const char* name;
    } cases[] = {
        {"WALK%02d.spe", 7, "WALK07.spe"},
        {"WALK%02d.spe", 12, "WALK12.spe"},
        {"WALK%02d.spe", 123, "WALK123.spe"}, // a width is the least number of digits
        {"%d.sph", 1, "1.sph"},
        {"f%3d.spm", 4, "f  4.spm"}, // a width without the zero flag fills with spaces
        {"f%03d.spm", 4, "f004.spm"},
        {"%0d", 5, "5"},
        {"dir/SHIP%d", 10, "dir/SHIP10"},
        {"..\\A%d.SPE", 2, "..\\A2.SPE"},
        {"100%%-%d%%.spe", 3, "100%-3%.spe"}, // "%%" is one "%", before and after the number
        {"%d", 0, "0"},
    };
    for (const auto& c : cases) {
        const auto pattern = NamePattern::parse(c.pattern);
        ASSERT_TRUE(pattern.ok()) << c.pattern << ": " << pattern.error();
        EXPECT_EQ(pattern.value().name_for(c.number), c.name) << c.pattern;
    }
}

TEST(NamePattern, RefusesAPatternWithoutExactlyOneNumber) {
    const struct {
        const char* pattern;
        const char* why;
    } cases[] = {
        {"WALK.spe", "holds no number"},
        {"", "holds no number"},
        {"100%%.spe", "holds no number"}, // "%%" is no number
        {"A%dB%d.spe", "holds more than one number"},
        {"%d%02d", "holds more than one number"},
        {"A%s.spe", "\"%s\" is no number"},
        {"A%x.spe", "\"%x\" is no number"},
        {"A%-2d.spe", "\"%-\" is no number"},
        {"A%+d.spe", "\"%+\" is no number"},
        {"A%2.spe", "\"%2.\" is no number"},
        {"A%", "\"%\" is no number"},
        {"A%05", "\"%05\" is no number"},
        {"A%ld.spe", "\"%l\" is no number"},
        // A fault after the number is still said, and the pattern is named.
        {"A%dB%", "\"%\" is no number"},
        {"A%99d", "a width of at most 32 digits"},
        {"A%999999999999d", "a width of at most 32 digits"}, // no overflow on the way
    };
    for (const auto& c : cases) {
        const auto pattern = NamePattern::parse(c.pattern);
        ASSERT_FALSE(pattern.ok()) << c.pattern;
        EXPECT_NE(pattern.error().find(c.why), std::string::npos)
            << c.pattern << ": " << pattern.error();
        EXPECT_NE(pattern.error().find("\"" + std::string(c.pattern) + "\""), std::string::npos)
            << pattern.error();
    }
}

TEST(NamePattern, TakesTheWidestWidthItAllows) {
    const auto pattern = NamePattern::parse("%032d");
    ASSERT_TRUE(pattern.ok()) << pattern.error();
    EXPECT_EQ(pattern.value().name_for(1), std::string(31, '0') + "1");
}

} // namespace
