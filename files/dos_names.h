// DOS names on the host's files: '\' and '/' both separate folders, and every part of a name
// matches a folder or file whatever the case of its letters.
#pragma once

#include <string>
#include <string_view>

namespace files {

// The host path a DOS name stands for. Each folder part and the file part is taken with its
// exact case when an entry of that name exists; otherwise the entry of that folder whose name
// differs only in the case of its ASCII letters, the least in byte order when several do (so
// the choice does not depend on the order of the folder's entries); otherwise as typed, so
// that a file created is named as typed. A leading separator starts at the root; empty parts
// (doubled separators) are skipped.
std::string resolve_dos_name(std::string_view name);

} // namespace files
