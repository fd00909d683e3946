// The headless front end: keys come from a key script, and the script's dump words run each
// time the program waits for a key, before the next key is handed over.
#pragma once

#include <string>
#include <vector>

#include "host/key_script.h"
#include "pc/keyboard.h"

namespace host {

// The exit status of a run that the runner itself ends (bad script, dump failed, no key left).
constexpr int EXIT_RUNNER_ERROR = 2;

class ScriptKeySource : public pc::KeySource {
public:
    explicit ScriptKeySource(KeyScript script) : script_(std::move(script)) {}

    // Runs the dump words up to the next key and hands that key over; with no key left the
    // run ends (pc::ProgramEnded, status 2).
    void wait_for_key(pc::Machine& pc) override;
    // After the program: runs the dump words left, on the display as the program left it;
    // keys left are ignored. An error text when a dump failed.
    common::Result<void, std::string> finish(pc::Machine& pc);

private:
    common::Result<void, std::string> run_dump(pc::Machine& pc, const ScriptWord& word);

    KeyScript script_;
    size_t next_ = 0;      // the next word
    size_t next_dump_ = 0; // the next dump word, whose file is script_.file(next_dump_)
};

} // namespace host
