// The artport module's entry points for the page's JavaScript (web/js/artport_runner.js): a
// command line run by artport's own command table, and that table as JSON. The runner gives
// each run a fresh instance whose working folder holds exactly the folder's files.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "artport/commands/command_line.h"

namespace {

// What the last run said, kept for the runner to read.
std::string run_out;
std::string run_err;
std::string command_table;

} // namespace

extern "C" {

// Runs "artport WORD..." where `words` holds `count` words, each ended by a zero byte; returns
// the exit status, the run's standard output and error kept for artport_page_out/err.
EMSCRIPTEN_KEEPALIVE int artport_page_run(const char* words, int count) {
    std::vector<const char*> argv{"artport"};
    for (int i = 0; i < count; ++i) {
        argv.push_back(words);
        words += std::char_traits<char>::length(words) + 1;
    }
    run_out.clear();
    run_err.clear();
    // The module's system begins with a umask that leaves no one any right (0777), where a
    // program started from a shell has 022: the files artport writes would open for no one.
    ::umask(022);
    return artport::run_artport(static_cast<int>(argv.size()), argv.data(), run_out, run_err);
}

EMSCRIPTEN_KEEPALIVE const char* artport_page_out() {
    return run_out.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t artport_page_out_size() {
    return run_out.size();
}
EMSCRIPTEN_KEEPALIVE const char* artport_page_err() {
    return run_err.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t artport_page_err_size() {
    return run_err.size();
}

// The command table as JSON (a zero-ended string the module keeps).
EMSCRIPTEN_KEEPALIVE const char* artport_page_commands() {
    command_table = artport::command_table_json();
    return command_table.c_str();
}

} // extern "C"
