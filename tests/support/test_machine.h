// The machine of the tests: the installed ROM fonts and a queue of keys. The helpers that need
// no machine (folders, files, running the executables) come with it.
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
#include "support/test_helpers.h"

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

} // namespace test
