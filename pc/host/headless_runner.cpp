// Feeding a program from a key script.
#include "pc/host/headless_runner.h"

#include "pc/host/dumps.h"
#include "pc/machine.h"

namespace pc::host {

Result<void, std::string> ScriptKeySource::run_dump(Machine& pc, const ScriptWord& word) {
    switch (word.kind) {
    case ScriptWord::Kind::shot:
        return write_shot(pc, word.file);
    case ScriptWord::Kind::text:
        return write_text(pc, word.file);
    case ScriptWord::Kind::attr:
        return write_attr(pc, word.file);
    case ScriptWord::Kind::state:
        return write_state(pc, word.file);
    case ScriptWord::Kind::key:
        break;
    }
    return {};
}

void ScriptKeySource::wait_for_key(Machine& pc) {
    while (next_ < words_.size()) {
        const ScriptWord& word = words_[next_++];
        if (word.kind == ScriptWord::Kind::key) {
            pc.keyboard.push(word.key);
            return;
        }
        if (auto done = run_dump(pc, word); !done) {
            throw ProgramEnded(EXIT_RUNNER_ERROR, done.error());
        }
    }
    throw ProgramEnded(EXIT_RUNNER_ERROR,
                       "the key script has no key left, and the program waits for a key");
}

Result<void, std::string> ScriptKeySource::finish(Machine& pc) {
    while (next_ < words_.size()) {
        const ScriptWord& word = words_[next_++];
        if (word.kind == ScriptWord::Kind::key) {
            continue;
        }
        if (auto done = run_dump(pc, word); !done) {
            return done;
        }
    }
    return {};
}

} // namespace pc::host
