// Whole programs run from a key script against a folder of files that fight back: named pipes
// where a picture, a palette, a CGA picture or a font should be, links to the device that is
// always full, read-only files and folders under the names a user types. Whatever the keys,
// no program waits for ever, crashes or leaves a file open; a read-only file keeps its content;
// and no half-written temporary file is left behind.
//
// Input: a byte choosing the program, then one byte a key script word (the sprite cutter and
// the converter) or a font name (the font joiner), from a vocabulary of keys and file names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "converter/converter.h"
#include "font_joiner/font_joiner.h"
#include "fuzz/fuzz_support.h"
#include "host/headless_runner.h"
#include "host/key_script.h"
#include "pc/machine.h"
#include "samples/pif_samples.h"
#include "sprite_cutter/shell/sprite_cutter.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 50> WORDS = {
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F10",
    "Enter",
    "Enter",
    "Esc",
    "Space",
    "Backspace",
    "Up",
    "Down",
    "Left",
    "Right",
    "Home",
    "PgDn",
    "6",
    "2",
    "i",
    "o",
    "m",
    "c",
    "d",
    "f",
    "q",
    "\"PIC\"",
    "\"PIPE\"",
    "\"FULL\"",
    "\"RO\"",
    "\"DIR\"",
    "\"NEW\"",
    "\"P19\"",
    "\"IN.CGA\"",
    "\"PIPE.CGA\"",
    "\"FULL.pcx\"",
    "\"RO.pcx\"",
    "\"DIR.pcx\"",
    "\"13\"",
    "\"14\"",
    "\"16\"",
    "\"3\"",
    "\"15\"",
    "\"..\\\\work\\\\pic\"",
    "\"ro.SPE\"",
    "\"x\"",
    "\"RO.BAK\"",
    "Ctrl+C",
};

constexpr std::array<const char*, 8> FONT_NAMES = {"A",    "B",  "C",   "PIPE",
                                                   "FULL", "RO", "DIR", "MISSING"};

// The read-only files, which no program may change.
constexpr std::array<const char*, 5> READ_ONLY = {"RO.spe", "RO.bak", "RO.pcx", "RO.PIF", "RO.sph"};

void put(const fs::path& path, const std::string& text) {
    fuzz::write_file(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A 16-colour picture header for 320 x 200 followed by bytes that decode to something.
std::string picture() {
    std::string pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 1;
    pcx[8] = '\x3F'; // x_max 319
    pcx[9] = 1;
    pcx[10] = '\xC7'; // y_max 199
    pcx[12] = '\x40'; // h_res 320
    pcx[13] = 1;
    pcx[14] = '\xC8'; // v_res 200
    pcx[65] = 4;
    pcx[66] = 40;
    for (int i = 0; i < 20000; ++i) {
        pcx += static_cast<char>((i * 37) & 0x3F);
    }
    return pcx;
}

// The folder afresh: what every run starts from.
void make_folder(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "DIR.pcx");
    fs::create_directories(dir / "DIR.spe");
    fs::create_directories(dir / "DIR.PIF");
    put(dir / "PIC.PCX", picture());
    put(dir / "P19.PCX", picture());
    put(dir / "IN.CGA", std::string(7 + 16384, '\x1B'));
    fuzz::write_file(dir / "A.PIF", samples::filled_pif_font('a'));
    fuzz::write_file(dir / "B.PIF", samples::filled_pif_font('b'));
    fuzz::write_file(dir / "C.PIF", samples::filled_pif_font('c'));
    for (const char* name : {"PIPE.PCX", "P19.p13", "PIPE.CGA", "PIPE.PIF", "PIPE.spe"}) {
        ::mkfifo((dir / name).c_str(), 0644);
    }
    for (const char* name : {"FULL.spe", "FULL.sph", "FULL.spm", "FULL.pcx", "FULL.PIF"}) {
        fs::create_symlink("/dev/full", dir / name);
    }
    for (const char* name : READ_ONLY) {
        put(dir / name, std::string("read-only ") + name);
        fs::permissions(dir / name, fs::perms::owner_read | fs::perms::group_read);
    }
}

std::string script_of(std::span<const uint8_t> bytes) {
    std::string script;
    for (const uint8_t b : bytes) {
        script += WORDS[b % WORDS.size()];
        script += ' ';
    }
    return script;
}

// Runs the program on the script; every way it can end is an end.
void run_on_machine(int (*entry)(pc::Machine&), std::span<const uint8_t> bytes) {
    auto script = host::parse_key_script(script_of(bytes));
    fuzz::check(script.ok(), "the vocabulary makes a valid script");
    host::ScriptKeySource keys(std::move(script.value()));
    pc::Machine machine(fuzz::fonts(), pc::MachineSettings{600});
    machine.set_key_source(&keys);
    try {
        entry(machine);
    } catch (const pc::ProgramEnded&) {
    }
    fuzz::check(machine.files.open_count() == 0, "a DOS file is left open");
}

void run_kernweld(fuzz::InputReader& in) {
    std::array<std::string, 5> args = {"kernweld"};
    for (size_t i = 1; i < args.size(); ++i) {
        args[i] = FONT_NAMES[in.byte() % FONT_NAMES.size()];
    }
    std::array<char*, 5> argv{};
    for (size_t i = 0; i < args.size(); ++i) {
        argv[i] = args[i].data();
    }
    std::string out;
    font_joiner::run_kernweld(static_cast<int>(argv.size()), argv.data(), out);
}

// The writer's new files are the name followed by six characters and ".tmp"; no name the
// vocabulary types ends so.
bool is_temporary(const std::string& name) {
    return name.ends_with(".tmp");
}

void check_folder(const fs::path& dir) {
    for (const char* name : READ_ONLY) {
        std::error_code error;
        const bool kept = fs::is_regular_file(dir / name, error) &&
                          fs::file_size(dir / name, error) == 10 + std::string(name).size();
        fuzz::check(kept, "a read-only file was changed");
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (is_temporary(name)) {
            std::fprintf(stderr, "left behind: %s\n", name.c_str());
            fuzz::broken("a temporary file is left behind");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::InputReader in(std::span(data, size));
    const fs::path dir = fuzz::scratch_folder() / "work";
    make_folder(dir);
    const fuzz::InFolder inside(dir);
    switch (in.byte() % 3) {
    case 0:
        run_on_machine(sprite_cutter::run_sprivox, in.rest());
        break;
    case 1:
        run_on_machine(converter::run_imgconv, in.rest());
        break;
    default:
        run_kernweld(in);
        break;
    }
    check_folder(dir);
    return 0;
}
