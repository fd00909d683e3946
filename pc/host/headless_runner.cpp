// Feeding a program from a key script.
#include "pc/host/headless_runner.h"

#include "pc/host/dumps.h"
#include "pc/machine.h"

namespace pc::host {

// Runs the dump word just taken: its file is the next of the dump words' files.
Result<void, std::string> ScriptKeySource::run_dump(Machine& pc, const ScriptWord& word) {
    if (word.kind == ScriptWord::Kind::key) {
        return {};
    }
    // Files are matched to dump words by position, so this must run exactly once for each dump
    // word, in script order. The counter moves on even when the write then fails.
    const std::string file(script_.file(next_dump_++));
    switch (word.kind) {
    case ScriptWord::Kind::shot:
        return write_shot(pc, file);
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

// Dumps standing before the next key run here, while the program waits, so they show the display
// as it was before that key. One call pushes one key; next_ keeps the place for the following call
// and for finish().
void ScriptKeySource::wait_for_key(Machine& pc) {
    while (next_ < script_.size()) {
        const ScriptWord& word = script_[next_++];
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

// Runs the dumps left after the last key the program took, skipping keys it never asked for. The
// first dump that fails ends the loop, leaving later ones unwritten.
Result<void, std::string> ScriptKeySource::finish(Machine& pc) {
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

} // namespace pc::host
