// Writing the window's keys as a key script.
#include "host/window/window_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_writer.h"
#include "host/dump_file.h"
#include "host/key_names.h"
#include "host/key_script.h"
#include "pc/cp437.h"

namespace host {

namespace {

// True when the script reads `word` as exactly the one key.
bool gives_key(const std::string& word, uint16_t key) {
    const auto words = parse_key_script(word);
    return words.ok() && words.value().size() == 1 &&
           words.value()[0].kind == ScriptWord::Kind::key && words.value()[0].key == key;
}

} // namespace

std::string record_word(uint16_t key) {
    std::string word = key_word(key);
    const auto character = static_cast<uint8_t>(key & 0xFF);
    if (word.empty() && character >= 0x80 && key == typed_key(character)) {
        // Beyond ASCII the script takes the character in UTF-8, quoted.
        word = "\"" + pc::cp437_to_utf8(character) + "\"";
    }
    // Checked, so that a record never holds a word that would stop its replay.
    return gives_key(word, key) ? word : std::string();
}

common::Result<std::unique_ptr<KeyRecord>, std::string> KeyRecord::create(const std::string& path) {
    // The record begins as a whole file through the writer, so an earlier file of the name is
    // replaced only once its first line is on the disk; the keys are then added to it.
    const std::string first =
        "# keys given in the window; replay with --headless --keys-file " + path + "\n";
    if (auto made = write_whole_dump(path, first); !made) {
        return common::fail("cannot write the key record " + path + ": " +
                            write_reason(path, made.error()));
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return common::fail("cannot write the key record " + path + ": " + std::strerror(errno));
    }
    auto record = std::unique_ptr<KeyRecord>(new KeyRecord(fd, path));
    record->written_ = static_cast<off_t>(first.size());
    return record;
}

common::Result<void, std::string> KeyRecord::add(uint16_t key) {
    const std::string word = record_word(key);
    if (word.empty()) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", key);
        return note(std::string("a key no script word gives: ") + code);
    }
    return stopped(write_line(word));
}

common::Result<void, std::string> KeyRecord::note(const std::string& text) {
    return stopped(write_line("# " + text));
}

// The failure of a write in the session says what it means for the record.
common::Result<void, std::string> KeyRecord::stopped(common::Result<void, std::string> written) {
    if (!written) {
        return common::fail(written.error() + "; the keys from here on are not recorded");
    }
    return written;
}

KeyRecord::~KeyRecord() {
    ::close(fd_);
}

common::Result<void, std::string> KeyRecord::write_line(const std::string& line) {
    if (failed_) {
        return {}; // said once already
    }
    const std::string whole = line + "\n";
    if (const int error = files::write_all(
            fd_, std::span(reinterpret_cast<const uint8_t*>(whole.data()), whole.size()));
        error != 0) {
        failed_ = true;
        // A line cut short would be a word the replay does not know: the record keeps the
        // whole lines only (nothing to take back on a device such as /dev/full).
        (void)!::ftruncate(fd_, written_);
        return common::fail("cannot write the key record " + path_ + ": " + std::strerror(error));
    }
    written_ += static_cast<off_t>(whole.size());
    // Each line on the disk as it is given, so that a power cut loses no key the record took
    // (a device, which has nothing to flush, says EINVAL).
    (void)::fdatasync(fd_);
    return {};
}

} // namespace host
