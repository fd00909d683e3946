// Shared libraries loaded when a program first needs them rather than at its start: the
// dynamic loader then maps and relocates only what a run uses, so a headless job that draws no
// glyph and writes no PNG never maps FreeType or libpng, and one without a window never maps
// SDL. The libraries' headers still give the types; the functions come from tables.
#pragma once

#include <string>

#include "common/result.h"

namespace files {

// A library to load: its file name for the dynamic loader, the package that installs it, and
// what version is needed when an older one lacks a function (empty when any will do).
struct SharedLibraryName {
    const char* file;
    const char* package;
    const char* needed = "";
};

// Loads the library with local binding, so that its names stay out of the program's own
// lookup. It stays loaded until the process ends (what it pulls in may not be safe to unload).
// The error text names the library, the loader's reason and the package.
common::Result<void*, std::string> load_shared_library(const SharedLibraryName& name);

// The address of `symbol` in the loaded library, or null; then `error`, unless it already holds
// an earlier miss, names the library, the symbol and the package.
void* find_symbol(void* library, const SharedLibraryName& name, const char* symbol,
                  std::string& error);

// Unloads a library none of whose code has run yet (after a function was found missing).
void unload_unused_library(void* library);

// Finds the functions of one loaded library by name, keeping the first one missing.
class FunctionFinder {
public:
    FunctionFinder(void* library, const SharedLibraryName& name) : library_(library), name_(name) {}
    template <typename Pointer> void operator()(const char* symbol, Pointer& pointer) {
        pointer = reinterpret_cast<Pointer>(find_symbol(library_, name_, symbol, error_));
    }
    const std::string& error() const { return error_; }

private:
    void* library_;
    const SharedLibraryName& name_;
    std::string error_;
};

// Loads the library and fills a table of its functions with `find_all(finder, table)`, which
// asks the finder for each. When one is missing the library is unloaded again and the error
// names the first.
template <typename Table, typename FindAll>
common::Result<Table, std::string> load_functions(const SharedLibraryName& name, FindAll find_all) {
    const auto library = load_shared_library(name);
    if (!library) {
        return common::fail(library.error());
    }
    FunctionFinder finder(library.value(), name);
    Table table;
    find_all(finder, table);
    if (!finder.error().empty()) {
        unload_unused_library(library.value());
        return common::fail(finder.error());
    }
    return table;
}

} // namespace files
