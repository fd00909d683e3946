// The test machine: the installed ROM fonts, loaded once, and keys handed over from a queue.
#include "support/test_machine.h"

#include <cstdio>
#include <cstdlib>

#include "host/key_names.h"

namespace test {

const pc::RomFonts& fonts() {
    static const auto loaded = pc::RomFonts::load(TEST_FONT_DIR);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error().c_str());
        std::abort();
    }
    return loaded.value();
}

void QueuedKeys::wait_for_key(pc::Machine& pc) {
    ++turns_given;
    if (keys.empty()) {
        throw pc::ProgramEnded(2, "the test has no key left");
    }
    pc.keyboard.push(keys.front());
    keys.pop_front();
}

void TestMachine::type_text(const std::string& text) {
    for (char c : text) {
        keys.keys.push_back(*host::typed_key(static_cast<uint8_t>(c)));
    }
}

} // namespace test
