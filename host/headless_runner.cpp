// Feeding a program from a key script.
#include "host/headless_runner.h"

#include "host/dumps.h"
#include "pc/machine.h"

namespace host {

// Runs the dump word just taken: its file is the next of the dump words' files.
common::Result<void, std::string> ScriptKeySource::run_dump(pc::Machine& pc,
                                                            const ScriptWord& word) {
    // A key word has no file, so it must leave before next_dump_ moves on, or each later dump
    // would get the wrong name.
    if (word.kind == ScriptWord::Kind::key) {
        return {};
    }
    // Counts dump words only: in `shot a.png F1 text b.txt`, `text` is word 2 but takes file 1.
    const std::string file(script_.file(next_dump_++));
    switch (word.kind) {
    case ScriptWord::Kind::shot:
        return write_shot(pc, file);
    case ScriptWord::Kind::shot_4_3:
        return write_shot_4_3(pc, file);
    case ScriptWord::Kind::text:
        return write_text(pc, file);
    case ScriptWord::Kind::attr:
        return write_attr(pc, file);
    case ScriptWord::Kind::state:
        return write_state(pc, file);
    case ScriptWord::Kind::key:
        break;
    }
    return {};
}

// Pushes at most one key a call; next_ keeps the place for the next call and for finish().
void ScriptKeySource::wait_for_key(pc::Machine& pc) {
    while (next_ < script_.size()) {
        const ScriptWord& word = script_[next_++];
        if (word.kind == ScriptWord::Kind::key) {
            pc.keyboard.push(word.key);
            return;
        }
        if (auto done = run_dump(pc, word); !done) {
            // Nothing is returned here, so a failed dump ends the run by exception, with the
            // dump's own error text.
            throw pc::ProgramEnded(EXIT_RUNNER_ERROR, done.error());
        }
    }
    throw pc::ProgramEnded(EXIT_RUNNER_ERROR,
                           "the key script has no key left, and the program waits for a key");
}

common::Result<void, std::string> ScriptKeySource::finish(pc::Machine& pc) {
    // Goes on from where wait_for_key stopped, so no dump runs twice. The first failure leaves the
    // remaining dumps unwritten.
    while (next_ < script_.size()) {
        const ScriptWord& word = script_[next_++];
        if (word.kind == ScriptWord::Kind::key) {
            continue;
        }
        if (auto done = run_dump(pc, word); !done) {
            return done;
        }
    }
    return {};
}

} // namespace host
