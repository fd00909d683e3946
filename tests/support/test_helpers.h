// Helpers of every test that need nothing of the modelled PC: byte strings, the names of the
// cases of a table, temporary and current folders, whole files read and written, and the real
// executables run in a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// The parts one after the other.
inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The text a row of a table is known by: its `label`, or its `name` when it has no label.
template <typename Row> std::string case_label(const Row& row) {
    if constexpr (requires { row.label; }) {
        return std::string(row.label);
    } else {
        return std::string(row.name);
    }
}

// Names each case of a table after its row (the last argument of INSTANTIATE_TEST_SUITE_P).
struct CaseName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return case_label(info.param);
    }
};

// Prints a row that has a label by that label, so that a failing case names itself. A test
// file whose rows are in its own namespace takes it there with `using test::operator<<;`.
template <typename Row>
auto operator<<(std::ostream& os, const Row& row) -> decltype(row.label, os) {
    return os << row.label;
}

// A new empty folder for one test, removed with all it holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes a folder the current one for as long as the object lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

struct RunResult {
    int status = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs exe with args in the folder cwd, with stdin_text as its standard input.
RunResult run_executable(const std::string& exe, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd, const std::string& stdin_text = "");

// The whole file (empty when it cannot be read), as text or as bytes.
std::string read_file(const std::filesystem::path& path);
Bytes read_bytes(const std::filesystem::path& path);
// Makes the file hold exactly the bytes or the text.
void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void write_file(const std::filesystem::path& path, const std::string& text);

} // namespace test
