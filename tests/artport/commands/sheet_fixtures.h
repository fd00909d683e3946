// What the tests of artport sheet and unsheet share: sprite files of every kind made here,
// each byte from a seed so that every colour number turns up, and a folder's files listed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "artport/views/sprite_layouts.h"
#include "support/test_helpers.h"

namespace sheet_test {

// The layout of the kind of sprite file the extension names.
inline artport::SpriteLayout layout_of(const std::string& extension) {
    return *artport::sprite_layout_for("x" + extension);
}

// A sprite file's bytes, different for each seed.
inline std::vector<uint8_t> sprite_bytes(const std::string& extension, int seed) {
    std::vector<uint8_t> bytes(layout_of(extension).size_bytes);
    uint32_t state = 2654435761u * static_cast<uint32_t>(seed + 1);
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// Writes `count` sprite files NAME1.ext, NAME2.ext, ... into the folder; their names.
inline std::vector<std::string> write_sprites(const std::filesystem::path& folder,
                                              const std::string& name, const std::string& extension,
                                              int count, int first_seed = 0) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(name + std::to_string(i) + extension);
        test::write_file(folder / names.back(), sprite_bytes(extension, first_seed + i));
    }
    return names;
}

// A mode-19 palette file of 768 bytes whose colours are all different (6 bits a channel).
inline std::vector<uint8_t> palette_file() {
    std::vector<uint8_t> dac;
    for (int i = 0; i < 256; ++i) {
        dac.push_back(static_cast<uint8_t>((i * 5 + 7) % 64));
        dac.push_back(static_cast<uint8_t>((i / 4) % 64));
        dac.push_back(static_cast<uint8_t>(63 - i % 64));
    }
    return dac;
}

// The words, then more words: a command line of names and options.
inline std::vector<std::string> with(std::vector<std::string> words,
                                     const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// The names of the files in the folder.
inline std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace sheet_test
