// The machine options' values: an option that takes a value refuses an empty one, and one left
// without its value, naming the option and what it needs, before the program starts; an empty
// inline script is a script of no keys.
#include "host/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_helpers.h"

namespace {

struct Refusal {
    std::vector<std::string> args;
    std::string message;
};

// Every option with a value, empty and left without one: a line on the standard error that
// names the option and what it takes, and status 2. A plain '--keys-file ""' would otherwise
// read as no script at all, and '--record ""' as no record.
TEST(MachineOptions, AnEmptyOrMissingValueIsRefusedNamingTheOption) {
    const std::string file_name = "a file name ('-': standard input)";
    const Refusal cases[] = {
        {{"--keys-file", ""}, "--keys-file needs " + file_name},
        {{"--keys-file="}, "--keys-file needs " + file_name},
        {{"--keys-file"}, "--keys-file needs " + file_name},
        {{"--memory", ""}, "--memory needs a whole number from 0 to 640"},
        {{"--memory"}, "--memory needs a whole number from 0 to 640"},
        {{"--font-dir", ""}, "--font-dir needs a folder name"},
        {{"--font-dir"}, "--font-dir needs a folder name"},
        {{"--scale", ""}, "--scale needs a whole number from 1 to 16"},
        {{"--scale="}, "--scale needs a whole number from 1 to 16"},
        {{"--sca"}, "--scale needs a whole number from 1 to 16"}, // an abbreviation
        {{"--aspect", ""}, "--aspect needs 4:3 or square"},
        {{"--aspect"}, "--aspect needs 4:3 or square"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--record"}, "--record needs a file name"},
        {{"--keys"}, "--keys needs a key script"},
    };
    test::TempDir dir;
    for (const Refusal& c : cases) {
        std::vector<std::string> args = {"--headless", "--keys", "F10"};
        if (c.args[0].starts_with("--keys")) {
            args.resize(1); // the script is given by the option refused
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = test::run_executable(SPRIVOX_EXE, args, dir.path());
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "sprivox: " + c.message + "\n");
    }
}

// The same options with a value they take, so that only the empty value is what is refused.
TEST(MachineOptions, EachOptionTakesAValueOfItsKind) {
    const std::vector<std::vector<std::string>> cases = {
        {"--keys-file", "-"},   {"--keys-file", "s.keys"}, {"--memory", "0"},
        {"--font-dir", "f"},    {"--scale", "16"},         {"--aspect", "square"},
        {"--record", "r.keys"},
    };
    for (const auto& args : cases) {
        const auto parsed = host::parse_options("sprivox", args);
        EXPECT_TRUE(parsed) << args[0] << ": " << parsed.error();
    }
    const auto parsed = host::parse_options("sprivox", {"--keys-file", "s.keys", "--scale", "16",
                                                        "--record", "r.keys", "--font-dir", "f"});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value().keys_file, "s.keys");
    EXPECT_EQ(parsed.value().scale, 16);
    EXPECT_EQ(parsed.value().record_file, "r.keys");
    EXPECT_EQ(parsed.value().font_dir, "f");
}

// An empty inline script is a script: it has no keys, and the runner says so when the program
// first waits for one.
TEST(MachineOptions, AnEmptyInlineScriptIsAScriptOfNoKeys) {
    const auto parsed = host::parse_options("sprivox", {"--headless", "--keys", ""});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_TRUE(parsed.value().has_keys);
    const auto script = host::read_key_script(parsed.value());
    ASSERT_TRUE(script) << script.error();
    EXPECT_EQ(script.value(), "");
}

} // namespace
