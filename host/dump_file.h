// Writing one dump file (a screenshot, a text or state dump) where the key script or the
// window names it.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace host {

// Writes `bytes` as the whole file `path`: an earlier file of the name is replaced only by the
// whole new one (files::FileWriter), and a named pipe is refused rather than waited on. The
// error text names the path and the reason ("cannot write PATH: REASON"), a full disk included.
common::Result<void, std::string> write_dump_file(const std::string& path, std::string_view bytes);

// The same write, failing with the errno, and the words for that errno at that path (a named
// pipe or a socket called what it is), for callers that say the rest themselves.
common::Result<void, int> write_whole_dump(const std::string& path, std::string_view bytes);
std::string write_reason(const std::string& path, int error);

// Writes `bytes` as a new file `path`, as write_dump_file does, but only where the name holds
// nothing: true when written, false (nothing touched) when the name is taken, before or while
// the file is written, by anyone.
common::Result<bool, std::string> write_new_dump_file(const std::string& path,
                                                      std::string_view bytes);

} // namespace host
