// The machine options on the command line, parsed with the C library's getopt_long: it costs
// what it parses, where a general option library brought a megabyte of code and its stream
// machinery to every start.
#include "host/options.h"

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "files/file_access.h"
#include "files/file_writer.h"
#include "host/key_script.h"

namespace host {

namespace {

enum OptionCode : int {
    OPTION_HEADLESS = 256,
    OPTION_KEYS,
    OPTION_KEYS_FILE,
    OPTION_MEMORY,
    OPTION_FONT_DIR,
    OPTION_SCALE,
    OPTION_ASPECT,
    OPTION_RECORD,
    OPTION_VERSION,
};

constexpr option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"headless", no_argument, nullptr, OPTION_HEADLESS},
    {"keys", required_argument, nullptr, OPTION_KEYS},
    {"keys-file", required_argument, nullptr, OPTION_KEYS_FILE},
    {"memory", required_argument, nullptr, OPTION_MEMORY},
    {"font-dir", required_argument, nullptr, OPTION_FONT_DIR},
    {"scale", required_argument, nullptr, OPTION_SCALE},
    {"aspect", required_argument, nullptr, OPTION_ASPECT},
    {"record", required_argument, nullptr, OPTION_RECORD},
    {"version", no_argument, nullptr, OPTION_VERSION},
    {nullptr, 0, nullptr, 0},
};

// The ranges of the numbers the options take.
struct Range {
    long low;
    long high;
};
constexpr Range MEMORY_KB{0, 640};
constexpr Range SCALE{1, 16};
constexpr const char* ASPECTS = "4:3 or square";

std::string from_to(Range range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

std::string help_text(const std::string& program) {
    return "The modelled PC running " + program + ".\n" + "Usage: " + program +
           " [OPTIONS]\n"
           "\n"
           "Options:\n"
           "  -h, --help            print this help and exit\n"
           "  --headless            no window; keys come from the key script\n"
           "  --keys SCRIPT         the key script, given inline\n"
           "  --keys-file FILE      the key script from a file ('-': standard input)\n"
           "  --memory KB           free conventional memory in KB, " +
           from_to(MEMORY_KB) +
           " (default 600)\n"
           "  --font-dir FOLDER     where the ROM fonts are (default " FONT_DIR_DEFAULT ")\n"
           "  --scale N             window scale, " +
           from_to(SCALE) +
           " (default: the largest that fits)\n"
           "  --aspect 4:3|square   the window's picture: 4:3 as the monitor showed it (default),\n"
           "                        or square pixels\n"
           "  --record FILE         write every key given in the window to FILE as a key script\n"
           "  --version             print the version and exit\n";
}

// The whole number `text` gives when it lies in the range; none otherwise.
bool whole_number(const char* text, Range range, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && value >= range.low && value <= range.high;
}

std::string whole_number_from(Range range) {
    return "a whole number from " + from_to(range);
}

// The option's name as --help lists it.
std::string option_name(int code) {
    for (const option& o : LONG_OPTIONS) {
        if (o.name != nullptr && o.val == code) {
            return std::string("--") + o.name;
        }
    }
    return "?";
}

// What an option with a value needs, said when the value is missing or empty: an empty file
// name would otherwise read as no file, and an empty number as a number nobody gave.
std::string needs_value(int code) {
    std::string what = "a value";
    switch (code) {
    case OPTION_KEYS:
        what = "a key script";
        break;
    case OPTION_KEYS_FILE:
        what = "a file name ('-': standard input)";
        break;
    case OPTION_MEMORY:
        what = whole_number_from(MEMORY_KB);
        break;
    case OPTION_FONT_DIR:
        what = "a folder name";
        break;
    case OPTION_SCALE:
        what = whole_number_from(SCALE);
        break;
    case OPTION_ASPECT:
        what = ASPECTS;
        break;
    case OPTION_RECORD:
        what = "a file name";
        break;
    }
    return option_name(code) + " needs " + what;
}

std::string not_a_whole_number(int code, const char* value, Range range) {
    return option_name(code) + ": " + value + " is not " + whole_number_from(range);
}

// Takes one option's value into options; an error text when the value is not one it takes.
// An empty inline script is a script (of no keys); no other option takes an empty value. A flag
// has no value (null), and nothing to take.
common::Result<void, std::string> take_value(int code, const char* value, MachineOptions& options) {
    if (value == nullptr) {
        return {};
    }
    if (*value == '\0' && code != OPTION_KEYS) {
        return common::fail(needs_value(code));
    }
    long number = 0;
    switch (code) {
    case OPTION_MEMORY:
        if (!whole_number(value, MEMORY_KB, number)) {
            return common::fail(not_a_whole_number(code, value, MEMORY_KB));
        }
        options.memory_kb = static_cast<unsigned>(number);
        break;
    case OPTION_SCALE:
        if (!whole_number(value, SCALE, number)) {
            return common::fail(not_a_whole_number(code, value, SCALE));
        }
        options.scale = static_cast<int>(number);
        break;
    case OPTION_ASPECT:
        if (::strcasecmp(value, "4:3") != 0 && ::strcasecmp(value, "square") != 0) {
            return common::fail(option_name(code) + ": " + value + " is not " + ASPECTS);
        }
        options.aspect = ::strcasecmp(value, "4:3") == 0 ? Aspect::four_thirds : Aspect::square;
        break;
    case OPTION_KEYS:
        options.keys = value;
        break;
    case OPTION_KEYS_FILE:
        options.keys_file = value;
        break;
    case OPTION_FONT_DIR:
        options.font_dir = value;
        break;
    case OPTION_RECORD:
        options.record_file = value;
        break;
    }
    return {};
}

// What getopt_long could not take: an option without its value, named with what it needs, or
// one it does not know, as it was written.
std::string refused(const std::vector<char*>& argv, int code) {
    if (code == ':') {
        return needs_value(optopt); // getopt_long leaves the option's code in optopt
    }
    const std::string written = optind >= 1 && optind <= static_cast<int>(argv.size()) - 1
                                    ? std::string(argv[static_cast<size_t>(optind) - 1])
                                    : std::string("?");
    return "unknown option " + written;
}

void print(const std::string& text) {
    files::write_all(STDOUT_FILENO,
                     std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The checks across options, once every option is taken.
common::Result<void, std::string> check_together(const MachineOptions& options, bool keys,
                                                 bool keys_file) {
    if (keys && keys_file) {
        return common::fail(
            std::string("give the key script with --keys or with --keys-file, not both"));
    }
    if (options.headless && !options.record_file.empty()) {
        return common::fail(std::string("--record writes the keys given in the window: leave out "
                                        "--headless, or replay a script with --keys-file"));
    }
    return {};
}

} // namespace

common::Result<MachineOptions, std::string> parse_options(const std::string& program,
                                                          const std::vector<std::string>& args) {
    MachineOptions options;
    options.font_dir = FONT_DIR_DEFAULT;
    // getopt_long reorders the array it is given, so it gets copies of the arguments.
    std::vector<std::string> copies(args);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(argv.size()) - 1;
    bool keys = false, keys_file = false;
    optind = 0; // a full restart of getopt's scan, which a second parse in one process needs
    opterr = 0; // the errors are said here, naming the program once
    int code = 0;
    while ((code = ::getopt_long(argc, argv.data(), "+:h", LONG_OPTIONS, nullptr)) != -1) {
        if (code == 'h') {
            print(help_text(program));
            options.exit_now = true;
            return options;
        }
        if (code == OPTION_VERSION) {
            print(program + " " + PROJECT_VERSION_TEXT + "\n");
            options.exit_now = true;
            return options;
        }
        if (code == '?' || code == ':') {
            return common::fail(refused(argv, code));
        }
        options.headless = options.headless || code == OPTION_HEADLESS;
        keys = keys || code == OPTION_KEYS;
        keys_file = keys_file || code == OPTION_KEYS_FILE;
        if (auto taken = take_value(code, optarg, options); !taken) {
            return common::fail(taken.error());
        }
    }
    if (optind < argc) {
        return common::fail("unexpected argument " +
                            std::string(argv[static_cast<size_t>(optind)]) +
                            ": the programs take options only (see --help)");
    }
    options.has_keys = keys || keys_file;
    if (auto together = check_together(options, keys, keys_file); !together) {
        return common::fail(together.error());
    }
    return options;
}

namespace {

// Reads `fd` into text up to one byte past KEY_SCRIPT_MAX_BYTES, which is enough to tell a
// script too large, so that an endless source (/dev/zero, a pipe that never ends) is not read
// on. False when reading failed (errno says why).
bool read_bounded(int fd, std::string& text) {
    constexpr std::size_t CHUNK_BYTES = 64 * 1024;
    constexpr std::size_t LIMIT = KEY_SCRIPT_MAX_BYTES + 1;
    while (text.size() < LIMIT) {
        const std::size_t had = text.size();
        const std::size_t wanted = std::min(CHUNK_BYTES, LIMIT - had);
        text.resize(had + wanted);
        const auto read =
            files::read_up_to(fd, std::span(reinterpret_cast<uint8_t*>(text.data() + had), wanted));
        text.resize(had + (read ? read.value() : 0));
        if (!read) {
            errno = read.error();
            return false;
        }
        if (read.value() < wanted) {
            break; // the end of the file
        }
    }
    return true;
}

std::string cannot_read(const std::string& file) {
    return "cannot read the key script " + file + ": " + std::strerror(errno);
}

// The key script file's text, or why it cannot be read. The file may be a pipe (a script made
// on the fly), so it is opened to wait for its writer, as a reader of a script expects.
common::Result<std::string, std::string> read_script_file(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return common::fail(cannot_read(file));
    }
    struct stat status {};
    std::string text;
    // A folder opens like a file but reads as nothing: say so rather than run an empty script.
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    const bool read = !folder && read_bounded(fd, text);
    const int saved = folder ? EISDIR : errno;
    ::close(fd);
    if (!read) {
        errno = saved;
        return common::fail(cannot_read(file));
    }
    return text;
}

} // namespace

common::Result<std::string, std::string> read_key_script(const MachineOptions& options) {
    if (options.keys_file.empty()) {
        if (options.keys.size() > KEY_SCRIPT_MAX_BYTES) {
            return common::fail(key_script_too_large(""));
        }
        return options.keys;
    }
    std::string text;
    if (options.keys_file == "-") {
        if (!read_bounded(STDIN_FILENO, text)) {
            return common::fail("cannot read the key script from the standard input: " +
                                std::string(std::strerror(errno)));
        }
    } else {
        auto read = read_script_file(options.keys_file);
        if (!read) {
            return common::fail(read.error());
        }
        text = std::move(read.value());
    }
    if (text.size() > KEY_SCRIPT_MAX_BYTES) {
        return common::fail(
            key_script_too_large(options.keys_file == "-" ? "" : options.keys_file));
    }
    return text;
}

} // namespace host
