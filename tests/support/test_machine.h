// Shared test support: a machine with the installed ROM fonts and a queue of keys, temporary
// folders, and running the real executables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace test {

// The ROM fonts, loaded once for the whole test program.
const pc::RomFonts& fonts();

// Keys handed to the machine one at a time; when none is left the program is ended with
// status 2, as the headless runner does.
class QueuedKeys : public pc::KeySource {
public:
    void wait_for_key(pc::Machine& pc) override;
    std::deque<uint16_t> keys;
    int turns_given = 0;
};

struct TestMachine {
    explicit TestMachine(pc::MachineSettings settings = {}) : pc(fonts(), settings) {
        pc.set_key_source(&keys);
    }
    // Queues BIOS key codes (scan code * 256 + character code).
    void type(std::initializer_list<uint16_t> codes) { keys.keys.insert(keys.keys.end(), codes); }
    // Queues the keys that type each character of text.
    void type_text(const std::string& text);

    QueuedKeys keys;
    pc::Machine pc;
};

// A new empty folder for one test, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes a folder the current one for as long as the object lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

struct RunResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs exe with args in the folder cwd, with stdin_text as its standard input.
RunResult run_executable(const std::string& exe, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, const std::string& stdin_text = "");

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void write_file(const std::filesystem::path& path, const std::string& text);

} // namespace test
