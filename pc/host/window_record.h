// `--record FILE`: the keys given in the window written as a key script, one word a line and
// flushed at once, so the session replays headless even when the window is closed mid-way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "pc/result.h"

namespace pc::host {

// The key script word that gives `key` again: its name, a single character, or the
// character in double quotes (for '"', '#' and the characters beyond ASCII). Empty when no
// word gives it.
std::string record_word(uint16_t key);

class KeyRecord {
public:
    // Creates (or empties) the file; the error text names it and the reason.
    static Result<std::unique_ptr<KeyRecord>, std::string> create(const std::string& path);

    // Adds the key's word and flushes. A key no word gives is written as a comment, so the
    // replay shows where it was instead of silently losing the place.
    void add(uint16_t key);
    // Adds a comment line (for where the session ended).
    void note(const std::string& text);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    explicit KeyRecord(std::FILE* file) : file_(file) {}
    void write_line(const std::string& line);

    std::unique_ptr<std::FILE, Closer> file_;
};

} // namespace pc::host
