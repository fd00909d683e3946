// The page's entry points: starting the sprite cutter or the converter on a new modelled PC,
// running the font joiner on four names, and the key mapping, each called from web/page.js.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "converter/converter.h"
#include "font_joiner/font_joiner.h"
#include "pc/machine.h"
#include "sprite_cutter/shell/sprite_cutter.h"
#include "web/page_key_source.h"
#include "web/page_keys.h"

// clang-format off
EM_JS(void, page_program_ended, (int status, const char* message), {
    Module["page"].programEnded(status, UTF8ToString(message));
});
EM_JS(void, page_kernweld_output, (const char* text), {
    Module["page"].kernweldOutput(UTF8ToString(text));
});
// clang-format on

namespace {

using Entry = int (*)(pc::Machine&);

// The status the page reports for a name that is none of its programs.
constexpr int EXIT_NO_PROGRAM = 2;

Entry entry_of(std::string_view program) {
    if (program == "sprivox") {
        return sprite_cutter::run_sprivox;
    }
    if (program == "imgconv") {
        return converter::run_imgconv;
    }
    return nullptr;
}

// Runs the entry on the machine, ending it cleanly when it is ended from outside.
int run_entry(pc::Machine& pc, Entry entry, std::string& message) {
    try {
        return entry(pc);
    } catch (const pc::ProgramEnded& ended) {
        message = ended.message();
        return ended.exit_status();
    }
}

// The files a program creates get the permissions a shell's usual mask gives. The module starts
// with a mask of 777, under which every new file would be one nobody may read or write.
void set_file_mask() {
    ::umask(022);
}

} // namespace

extern "C" {

// Runs "sprivox" or "imgconv" in the working folder (the current directory) on a new machine
// with the default memory, the canvas showing its display; tells the page how it ended and
// gives the exit status. Waits for keys without blocking the page: the page calls it
// asynchronously and starts no second program before it has returned.
EMSCRIPTEN_KEEPALIVE int web_run_program(const char* program) {
    const Entry entry = entry_of(program);
    if (entry == nullptr) {
        page_program_ended(EXIT_NO_PROGRAM, "no such program");
        return EXIT_NO_PROGRAM;
    }
    set_file_mask();
    const auto fonts = pc::RomFonts::load("");
    web::PageKeySource keys;
    pc::Machine pc(fonts.value());
    pc.set_key_source(&keys);
    std::string message;
    const int status = run_entry(pc, entry, message);
    keys.show_last(pc);
    page_program_ended(status, message.c_str());
    return status;
}

// Runs the font joiner on its four names in the working folder; its report goes to the page
// as text, and the exit status is given back.
EMSCRIPTEN_KEEPALIVE int web_run_kernweld(const char* first, const char* second, const char* third,
                                          const char* output) {
    set_file_mask();
    std::vector<std::string> args = {"kernweld", first, second, third, output};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::string report;
    const int status =
        font_joiner::run_kernweld(static_cast<int>(args.size()), argv.data(), report);
    page_kernweld_output(report.c_str());
    return status;
}

// The BIOS key of a key press in the page (web/page_keys.h), 0 for none.
EMSCRIPTEN_KEEPALIVE int web_map_key(const char* code, int typed, int modifiers) {
    return web::map_page_key(code, static_cast<char32_t>(typed), static_cast<unsigned>(modifiers));
}

} // extern "C"
