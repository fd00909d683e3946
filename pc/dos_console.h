// The DOS console: character input (07h, 08h, with Ctrl-C), the input check (0Bh), character
// output (02h, 06h), and the standard streams of a program (output, error and line input)
// on the modelled screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {
class Machine;
}

namespace pc::dos {

constexpr uint16_t STDIN_HANDLE = 0;
constexpr uint16_t STDOUT_HANDLE = 1;
constexpr uint16_t STDERR_HANDLE = 2;

// Console output is drawn in bright white in the graphics modes; the echo of line input in
// light grey.
constexpr uint8_t CONSOLE_COLOUR = 0x0F;
constexpr uint8_t ECHO_COLOUR = 0x07;

// 07h: one code byte without echo; an extended key gives 00h, then its scan code.
uint8_t direct_input(Machine& pc);
// 08h: as 07h, but Ctrl-C and Ctrl-Break end the program ("^C" and a line end at the cursor).
uint8_t input(Machine& pc);
// 0Bh: true when a key is waiting (the front end gets a turn when none is).
bool input_status(Machine& pc);
// 02h and 06h: one character at the cursor, as console output.
void output_char(Machine& pc, uint8_t character);

// Writes bytes to the standard output or standard error stream (a text stream: '\n' goes out
// as CR LF).
void write(Machine& pc, uint16_t handle, std::string_view bytes);
inline void print(Machine& pc, std::string_view text) {
    write(pc, STDOUT_HANDLE, text);
}
// Formatted output to the standard output stream, as printf.
int printf(Machine& pc, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The system error report on the standard error stream: prefix, ": ", the error text of
// error_number, a line end.
void report_error(Machine& pc, const char* prefix, int error_number);

// The standard input stream, cooked: a whole line is read with echo and DOS's editing when
// the stream has nothing left (Backspace erases, Esc starts the line again on the next row).
// getc returns the next byte ('\n' ends every line).
int stdin_getc(Machine& pc);
void stdin_ungetc(Machine& pc, int character);
// As fgets: up to max_bytes - 1 bytes, up to and including the line end.
std::string stdin_gets(Machine& pc, size_t max_bytes);
// As scanf("%Nd") (width 0: no limit): skips white space and empty lines, then reads an
// optional sign and digits. False, with the offending byte left unread, when no number is
// there.
bool stdin_scan_int(Machine& pc, int width, int& value);

} // namespace pc::dos
