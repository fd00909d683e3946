// The names a DOS user types, and the file each must find, for every program that takes a
// name: one tree of folders and files, and one table over it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "samples/pif_samples.h"
#include "support/test_machine.h"

namespace test {

// The files of the tree, from its root. Each is a 96-character font of 1 byte a row and 16
// rows a character (so the font joiner takes it too) whose glyph bytes all hold a value of
// its own, so the file a program read shows in what it made.
inline const std::vector<std::string> DOS_NAME_TREE = {
    "pics/ship.PIF", "Docs/Read.Me.PIF", "Case/ab.PIF", "Case/AB.PIF", "Case/Ab.PIF",
};

inline std::string dos_name_tree_file(size_t index) {
    const auto font = samples::filled_pif_font(static_cast<uint8_t>(0x41 + index));
    return std::string(font.begin(), font.end());
}

// Makes the tree under `root`, with an empty folder work/ from which the names are typed.
inline void make_dos_name_tree(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "work");
    for (size_t i = 0; i < DOS_NAME_TREE.size(); ++i) {
        const auto path = root / DOS_NAME_TREE[i];
        std::filesystem::create_directories(path.parent_path());
        write_file(path, dos_name_tree_file(i));
    }
}

struct DosNameCase {
    const char* typed;    // as the user types it, from work/, without the ".PIF" every name ends in
    const char* resolved; // the host path, from work/
    size_t file;          // which file of the tree it is
};

// Each typed name finds an existing file; where several differ only in case, the exact name
// wins, and otherwise the least in byte order ("AB" < "Ab" < "ab").
inline const std::vector<DosNameCase> DOS_NAME_CASES = {
    {"..\\pics\\SHIP", "../pics/ship.PIF", 0},       {"../PICS/Ship", "../pics/ship.PIF", 0},
    {"..\\pics/ship", "../pics/ship.PIF", 0},        {"..\\\\pics\\\\SHIP", "../pics/ship.PIF", 0},
    {"..\\docs\\READ.ME", "../Docs/Read.Me.PIF", 1}, {"..\\case\\ab", "../Case/ab.PIF", 2},
    {"..\\CASE\\aB", "../Case/AB.PIF", 3},           {"../case/Ab", "../Case/Ab.PIF", 4},
};

inline std::string typed_name(const DosNameCase& row) {
    return std::string(row.typed) + ".PIF";
}

} // namespace test
