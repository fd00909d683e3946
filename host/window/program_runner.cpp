// The host around a program: everything a PC and its user would provide.
#include "host/window/program_runner.h"

#include <cstdio>

#include "files/file_writer.h"
#include "files/kept_copy.h"
#include "host/headless_runner.h"
#include "host/options.h"
#include "host/window/window_keys.h"
#include "pc/machine.h"
#include "pc/prerendered_fonts.h"

namespace host {

namespace {

void say(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}

// Runs the program on the machine, ending it cleanly when it is ended from outside.
int run_entry(pc::Machine& pc, const char* program, ProgramEntry entry) {
    try {
        return entry(pc);
    } catch (const pc::ProgramEnded& ended) {
        if (!ended.message().empty()) {
            say(program, ended.message());
        }
        return ended.exit_status();
    }
}

int run_headless(const char* program, const MachineOptions& options, const pc::RomFonts& fonts,
                 ProgramEntry entry) {
    // The script's text goes once it is parsed; the run keeps only its words.
    auto words = [&]() -> common::Result<KeyScript, std::string> {
        const auto script = read_key_script(options);
        if (!script) {
            return common::fail(script.error());
        }
        return parse_key_script(script.value());
    }();
    if (!words) {
        say(program, words.error());
        return EXIT_RUNNER_ERROR;
    }
    ScriptKeySource keys(std::move(words.value()));
    pc::Machine pc(fonts, pc::MachineSettings{options.memory_kb});
    pc.set_key_source(&keys);
    const int status = run_entry(pc, program, entry);
    if (auto done = keys.finish(pc); !done) {
        say(program, done.error());
        return EXIT_RUNNER_ERROR;
    }
    return status;
}

// Runs the program in a window; after a failure the window keeps showing how it ended.
// A failed write of the key record ends the run with status 2.
int run_windowed(const char* program, const MachineOptions& options, const pc::RomFonts& fonts,
                 ProgramEntry entry) {
    auto window = WindowKeySource::open(program, options);
    if (!window) {
        say(program, window.error());
        return EXIT_RUNNER_ERROR;
    }
    pc::Machine pc(fonts, pc::MachineSettings{options.memory_kb});
    pc.set_key_source(window.value().get());
    int status = run_entry(pc, program, entry);
    // A record that missed keys fails the run, as a dump word that failed does headless; the
    // window says so in its title before it goes.
    if (window.value()->record_failed()) {
        status = EXIT_RUNNER_ERROR;
    }
    window.value()->after_program(pc, status);
    return status;
}

} // namespace

int run_program(int argc, char** argv, const char* program_name, ProgramEntry entry) {
    files::ignore_file_size_signal();
    files::put_back_cut_short_rewrites();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = parse_options(program_name, args);
    if (!options) {
        say(program_name, options.error());
        return EXIT_RUNNER_ERROR;
    }
    if (options.value().exit_now) {
        return 0;
    }
    const auto fonts = pc::RomFonts::load(options.value().font_dir, pc::prerendered_rom_fonts());
    if (!fonts) {
        say(program_name, fonts.error());
        return EXIT_RUNNER_ERROR;
    }
    if (!options.value().headless) {
        return run_windowed(program_name, options.value(), fonts.value(), entry);
    }
    return run_headless(program_name, options.value(), fonts.value(), entry);
}

} // namespace host
