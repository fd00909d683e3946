// Shared libraries loaded when a program first needs them rather than at its start: the
// dynamic loader then maps and relocates only what a run uses, so a headless job that draws no
// glyph and writes no PNG never maps FreeType or libpng, and one without a window never maps
// SDL. The libraries' headers still give the types; the functions come from tables.
#pragma once

#include <string>

#include "files/result.h"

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
Result<void*, std::string> load_shared_library(const SharedLibraryName& name);

// The function `symbol` of the loaded library as `pointer`. When the library lacks it the
// pointer is null and `error`, unless it already holds an earlier miss, names the library, the
// function and the package, so that a table filled with one call per function reports the
// first missing one.
void* find_symbol(void* library, const SharedLibraryName& name, const char* symbol,
                  std::string& error);
template <typename Pointer>
void find_function(void* library, const SharedLibraryName& name, const char* symbol,
                   Pointer& pointer, std::string& error) {
    pointer = reinterpret_cast<Pointer>(find_symbol(library, name, symbol, error));
}

// Unloads a library none of whose code has run yet (after a function was found missing).
void unload_unused_library(void* library);

} // namespace files
