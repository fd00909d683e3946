// The modelled PC: one machine owns the display adapter, the keyboard buffer, DOS memory and
// the open DOS files. A program receives it by reference and reaches everything through it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "pc/dos_files.h"
#include "pc/dos_memory.h"
#include "pc/font.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace pc {

// Thrown when a program is ended from outside: Ctrl-C through DOS, the window closed, a key
// script run dry. The host catches it around the program's entry; programs never throw.
class ProgramEnded : public std::exception {
public:
    ProgramEnded(int exit_status, std::string message)
        : exit_status_(exit_status), message_(std::move(message)) {}
    int exit_status() const { return exit_status_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int exit_status_;
    std::string message_;
};

// The exit status of a program ended with Ctrl-C or Ctrl-Break, as a shell reports an
// interrupted command.
constexpr int EXIT_INTERRUPTED = 130;

struct MachineSettings {
    unsigned memory_kb = 600; // free conventional memory
};

// Console state of DOS: the extended key half read through 07h/08h, the cooked standard input.
struct ConsoleState {
    int pending_scan = -1;  // scan code still to deliver after a 00h, or -1
    std::string input_line; // the rest of the last line read from the standard input
    bool input_at_end = false;
};

class Machine {
public:
    Machine(const RomFonts& fonts, MachineSettings settings = {});

    const RomFonts& fonts() const { return fonts_; }
    void set_key_source(KeySource* source) { key_source_ = source; }
    KeySource* key_source() const { return key_source_; }

    // Waits for a key as the BIOS does, asking the front end when the buffer is empty.
    uint16_t wait_for_key();
    // True when a key is waiting; gives the front end a turn when none is.
    bool key_waiting();
    // Sounds the bell: counted, and passed to the front end.
    void ring_bell();
    unsigned bells() const { return bells_; }

    Video video;
    Keyboard keyboard;
    dos::Memory memory;
    dos::Files files;
    ConsoleState console;

private:
    const RomFonts& fonts_;
    KeySource* key_source_ = nullptr;
    unsigned bells_ = 0;
};

} // namespace pc
