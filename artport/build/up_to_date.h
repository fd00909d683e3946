// The rule that decides whether a line of a build list runs: when one of its outputs is
// missing, or older than one of its inputs or the list.
#pragma once

#include <optional>
#include <string>

#include "artport/command.h"

namespace artport {

// Why the line must run ("SHIP.PCX is missing", "SHIP.PCX is older than ship.png"), or nothing
// when every output is at least as new as every input and the list, and so is left untouched.
// A line that writes nothing always runs; so does one whose input is missing, so that its
// command says so. An optional input counts only when it is there.
std::optional<std::string> reason_to_run(const FileRoles& roles, const std::string& list);

} // namespace artport
