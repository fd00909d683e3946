// The machine options on the command line.
#include "host/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/key_script.h"

namespace host {

namespace {

// Reads into text up to one byte past KEY_SCRIPT_MAX_BYTES, which is enough to tell a script
// too large, so that an endless source (/dev/zero, a pipe that never ends) is not read on.
// False when reading failed (errno says why).
bool read_bounded(std::istream& in, std::string& text) {
    constexpr std::size_t CHUNK_BYTES = 64 * 1024;
    constexpr std::size_t LIMIT = KEY_SCRIPT_MAX_BYTES + 1;
    while (text.size() < LIMIT && in) {
        const std::size_t had = text.size();
        const std::size_t wanted = std::min(CHUNK_BYTES, LIMIT - had);
        text.resize(had + wanted);
        in.read(text.data() + had, static_cast<std::streamsize>(wanted));
        text.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

void add_options(CLI::App& app, MachineOptions& options, std::string& aspect) {
    app.add_flag("--headless", options.headless, "no window; keys come from the key script");
    app.add_option("--keys", options.keys, "the key script, given inline");
    app.add_option("--keys-file", options.keys_file,
                   "the key script from a file ('-': standard input)");
    app.add_option("--memory", options.memory_kb, "free conventional memory in KB (default 600)")
        ->check(CLI::Range(0u, 640u));
    app.add_option("--font-dir", options.font_dir, "where the ROM fonts are")
        ->default_str(FONT_DIR_DEFAULT);
    app.add_option("--scale", options.scale, "window scale (default: the largest that fits)")
        ->check(CLI::Range(1, 16));
    app.add_option("--aspect", aspect,
                   "the window's picture: 4:3 as the monitor showed it, or square pixels")
        ->check(CLI::IsMember({"4:3", "square"}, CLI::ignore_case))
        ->default_str("4:3");
    app.add_option("--record", options.record_file,
                   "write every key given in the window to FILE as a key script");
    app.set_version_flag("--version", std::string(PROJECT_VERSION_TEXT));
}

} // namespace

files::Result<MachineOptions, std::string> parse_options(const std::string& program,
                                                         const std::vector<std::string>& args) {
    MachineOptions options;
    options.font_dir = FONT_DIR_DEFAULT;
    CLI::App app("The modelled PC running " + program + ".", program);
    std::string aspect = "4:3";
    add_options(app, options, aspect);
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        options.exit_now = true;
        return options;
    } catch (const CLI::CallForVersion&) {
        std::cout << program << " " << PROJECT_VERSION_TEXT << "\n";
        options.exit_now = true;
        return options;
    } catch (const CLI::ParseError& error) {
        return files::fail(std::string(error.what()));
    }
    options.aspect = aspect == "4:3" ? Aspect::four_thirds : Aspect::square;
    options.has_keys = app.count("--keys") > 0 || app.count("--keys-file") > 0;
    if (app.count("--keys") > 0 && app.count("--keys-file") > 0) {
        return files::fail(
            std::string("give the key script with --keys or with --keys-file, not both"));
    }
    if (options.headless && !options.record_file.empty()) {
        return files::fail(std::string("--record writes the keys given in the window: leave out "
                                       "--headless, or replay a script with --keys-file"));
    }
    return options;
}

files::Result<std::string, std::string> read_key_script(const MachineOptions& options) {
    if (options.keys_file.empty()) {
        if (options.keys.size() > KEY_SCRIPT_MAX_BYTES) {
            return files::fail(key_script_too_large(""));
        }
        return options.keys;
    }
    std::string text;
    if (options.keys_file == "-") {
        if (!read_bounded(std::cin, text)) {
            return files::fail("cannot read the key script from the standard input: " +
                               std::string(std::strerror(errno)));
        }
        if (text.size() > KEY_SCRIPT_MAX_BYTES) {
            return files::fail(key_script_too_large(""));
        }
        return text;
    }
    // A folder opens like a file but reads as nothing: say so rather than run an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(options.keys_file, ignored)) {
        return files::fail("cannot read the key script " + options.keys_file + ": " +
                           std::strerror(EISDIR));
    }
    std::ifstream in(options.keys_file, std::ios::binary);
    if (!in) {
        return files::fail("cannot read the key script " + options.keys_file + ": " +
                           std::strerror(errno));
    }
    if (!read_bounded(in, text)) {
        return files::fail("cannot read the key script " + options.keys_file + ": " +
                           std::strerror(errno));
    }
    if (text.size() > KEY_SCRIPT_MAX_BYTES) {
        return files::fail(key_script_too_large(options.keys_file));
    }
    return text;
}

} // namespace host
