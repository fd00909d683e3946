// The DOS console over the BIOS: keys read through the keyboard service, text drawn at the
// cursor by teletype, line input with echo and DOS's editing keys.
#include "pc/dos_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/ascii.h"
#include "pc/bios.h"
#include "pc/machine.h"

namespace pc::dos {

namespace {

constexpr uint8_t CTRL_C = 0x03;
constexpr uint8_t TAB = 0x09;
constexpr uint8_t ESC = 0x1B;
constexpr uint16_t CTRL_BREAK = 0x0000;
constexpr size_t LINE_INPUT_LIMIT = 126; // DOS's 128-byte buffer, less CR and LF

void console_char(Machine& pc, uint8_t character, uint8_t colour) {
    if (character == TAB) {
        // The space is drawn before the column is tested, so a tab moves at least one cell: 3
        // spaces from column 5, 8 from column 8.
        do {
            bios::teletype(pc, ' ', colour);
        } while (pc.video.cursor_column % 8 != 0);
        return;
    }
    bios::teletype(pc, character, colour);
}

// Never returns: the exception unwinds through the callers, which therefore have no code for the
// case after the call.
void end_with_ctrl_c(Machine& pc) {
    for (char c : std::string_view("^C\r\n")) {
        console_char(pc, static_cast<uint8_t>(c), CONSOLE_COLOUR);
    }
    throw ProgramEnded(EXIT_INTERRUPTED, "");
}

bool is_break(uint16_t key) {
    // Ctrl-Break is the whole word 0. An extended key such as 3B00h also has a zero low byte, but
    // its scan code keeps it from matching.
    return key == CTRL_BREAK || (key & 0xFF) == CTRL_C;
}

void echo(Machine& pc, std::string_view text) {
    for (char c : text) {
        console_char(pc, static_cast<uint8_t>(c), ECHO_COLOUR);
    }
}

// Backspace takes the last character off the line and off the screen; with nothing typed it
// does nothing.
void erase_last(Machine& pc, std::string& line) {
    if (!line.empty()) {
        line.pop_back();
        echo(pc, "\b \b");
    }
}

// Esc gives up the line typed so far, as DOS's line editing does: a backslash marks it, and the
// new line begins on the next row under the first character of the old one. The cursor is
// only moved there, so whatever the program drew to the left of its prompt stays as it was.
void start_afresh(Machine& pc, std::string& line, uint16_t start_column) {
    line.clear();
    echo(pc, "\\\r\n");
    bios::set_cursor(pc, bios::get_cursor(pc).row, start_column);
}

// A character typed into the line, echoed; past the limit the bell rings and it is not taken.
// Extended keys, and the control codes other than Tab, are not part of a line.
void take(Machine& pc, std::string& line, uint8_t character) {
    if (character == 0 || character == 0xE0 || (character < 0x20 && character != TAB)) {
        return;
    }
    if (line.size() >= LINE_INPUT_LIMIT) {
        pc.ring_bell();
        return;
    }
    line += static_cast<char>(character);
    echo(pc, line.substr(line.size() - 1));
}

// One line from the keyboard with echo and editing; Enter ends it (echoed as CR LF).
std::string read_console_line(Machine& pc) {
    const uint16_t start_column = bios::get_cursor(pc).column;
    std::string line;
    for (;;) {
        const uint16_t key = bios::read_key(pc);
        if (is_break(key)) {
            end_with_ctrl_c(pc);
        }
        const auto character = static_cast<uint8_t>(key & 0xFF);
        if (character == bios::CARRIAGE_RETURN) {
            echo(pc, "\r\n");
            return line + "\n";
        }
        if (character == bios::BACKSPACE) {
            erase_last(pc, line);
        } else if (character == ESC) {
            start_afresh(pc, line, start_column);
        } else {
            take(pc, line, character);
        }
    }
}

// Whether a console read ends the program on Ctrl-C or Ctrl-Break, as DOS 08h does, or hands
// the key over, as DOS 07h does.
enum class BreakKeys : uint8_t { handed_over, end_the_program };

uint8_t console_key(Machine& pc, BreakKeys break_keys) {
    if (pc.console.pending_scan >= 0) {
        const auto scan = static_cast<uint8_t>(pc.console.pending_scan);
        pc.console.pending_scan = -1;
        return scan;
    }
    const uint16_t key = bios::read_key(pc);
    if (break_keys == BreakKeys::end_the_program && is_break(key)) {
        end_with_ctrl_c(pc);
    }
    const auto character = static_cast<uint8_t>(key & 0xFF);
    if (character == 0) {
        pc.console.pending_scan = key >> 8;
    }
    return character;
}

} // namespace

uint8_t direct_input(Machine& pc) {
    return console_key(pc, BreakKeys::handed_over);
}

uint8_t input(Machine& pc) {
    return console_key(pc, BreakKeys::end_the_program);
}

bool input_status(Machine& pc) {
    // A held scan code counts as input, or a polling program would miss the second byte of an
    // extended key.
    return pc.console.pending_scan >= 0 || pc.key_waiting();
}

void output_char(Machine& pc, uint8_t character) {
    console_char(pc, character, CONSOLE_COLOUR);
}

void write(Machine& pc, uint16_t handle, std::string_view bytes) {
    if (handle != STDOUT_HANDLE && handle != STDERR_HANDLE) {
        return;
    }
    for (char c : bytes) {
        if (c == '\n') {
            console_char(pc, bios::CARRIAGE_RETURN, CONSOLE_COLOUR);
        }
        console_char(pc, static_cast<uint8_t>(c), CONSOLE_COLOUR);
    }
}

int printf(Machine& pc, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the formatting pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (size < 0) {
        va_end(again);
        return size;
    }
    // One byte more than the text, for the terminating NUL, which is not printed.
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    print(pc, std::string_view(text.data(), static_cast<size_t>(size)));
    return size;
}

void report_error(Machine& pc, const char* prefix, int error_number) {
    std::string text = prefix;
    text += ": ";
    text += std::strerror(error_number);
    text += "\n";
    write(pc, STDERR_HANDLE, text);
}

int stdin_getc(Machine& pc) {
    auto& line = pc.console.input_line;
    if (line.empty()) {
        line = read_console_line(pc);
    }
    // The line is not empty here, because read_console_line ends even a blank one with '\n'.
    const auto character = static_cast<unsigned char>(line.front());
    line.erase(line.begin());
    return character;
}

void stdin_ungetc(Machine& pc, int character) {
    pc.console.input_line.insert(pc.console.input_line.begin(), static_cast<char>(character));
}

std::string stdin_gets(Machine& pc, size_t max_bytes) {
    std::string text;
    // One byte is kept back as in fgets, so a max_bytes of 0 or 1 reads nothing; the rest of a
    // longer line waits for the next call.
    while (text.size() + 1 < max_bytes) {
        const int c = stdin_getc(pc);
        text += static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    return text;
}

bool stdin_scan_int(Machine& pc, int width, int& value) {
    int c = stdin_getc(pc);
    while (ascii::is_space(c)) {
        c = stdin_getc(pc);
    }
    // The sign counts towards the width: with width 3, "-123" gives -12 and leaves the 3 unread.
    const int limit = width > 0 ? width : 1 << 30;
    int used = 0;
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        ++used;
        if (used == limit) {
            return false;
        }
        c = stdin_getc(pc);
    }
    long number = 0;
    int digits = 0;
    while (used < limit && ascii::is_digit(c)) {
        // Capped at each digit so that the result fits an int: 9999999999 gives 2147483647.
        number = std::min(number * 10 + (c - '0'), 0x7FFFFFFFL);
        ++digits;
        ++used;
        if (used == limit) {
            break;
        }
        c = stdin_getc(pc);
    }
    // Below the limit, c is a byte read past the number and goes back; at the limit, c is the last
    // digit and stays consumed.
    if (used < limit || digits == 0) {
        stdin_ungetc(pc, c);
    }
    if (digits == 0) {
        return false;
    }
    value = static_cast<int>(negative ? -number : number);
    return true;
}

} // namespace pc::dos
