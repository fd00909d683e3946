// `--record FILE`: the keys given in the window written as a key script, one word a line and
// written at once, so the session replays headless even when the window is closed mid-way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>

#include "common/result.h"

namespace host {

// The key script word that gives `key` again: its name, a single character, or the
// character in double quotes (for '#' and the characters beyond ASCII); `Quote` for the quote
// character, which opens a quoted text at the start of a word. Empty when no word gives it.
std::string record_word(uint16_t key);

class KeyRecord {
public:
    // Makes the file, holding its first line, through the file layer's writer (an earlier file
    // of the name is replaced only by that whole new one), then adds each line to it as it
    // comes; the error text names it and the reason (a full disk shows here already).
    static common::Result<std::unique_ptr<KeyRecord>, std::string> create(const std::string& path);

    // Adds the key's word. A key no word gives is written as a comment, so the replay shows
    // where it was instead of silently losing the place. The write that fails (a full disk,
    // the file-size limit) gives the error text, naming the file and the reason, once: the
    // part of its line that went out is taken back where the system lets it, and from then on
    // the record writes nothing and says nothing.
    common::Result<void, std::string> add(uint16_t key);
    // Adds a comment line (for where the session ended); fails as add() does.
    common::Result<void, std::string> note(const std::string& text);

    // True once a write has failed: the record misses keys given since.
    bool failed() const { return failed_; }

    KeyRecord(const KeyRecord&) = delete;
    KeyRecord& operator=(const KeyRecord&) = delete;
    ~KeyRecord();

private:
    KeyRecord(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // Writes a whole line with the system's write, unbuffered; the first failure sets failed_
    // and gives the error text.
    common::Result<void, std::string> write_line(const std::string& line);
    static common::Result<void, std::string> stopped(common::Result<void, std::string> written);

    int fd_;
    std::string path_;
    off_t written_ = 0; // the bytes of whole lines written
    bool failed_ = false;
};

} // namespace host
