// What the key script's dump words write: a PNG of the display, the text screen, its
// attributes, and the machine's state.
#pragma once

#include <string>

#include "pc/result.h"

namespace pc {
class Machine;
}

namespace host {

// `shot`: the whole display as an indexed PNG.
files::Result<void, std::string> write_shot(const pc::Machine& pc, const std::string& path);
// `text`: 25 lines of 80 characters in UTF-8 (text modes only).
files::Result<void, std::string> write_text(const pc::Machine& pc, const std::string& path);
// `attr`: 25 lines of 80 upper-case hex attributes (text modes only).
files::Result<void, std::string> write_attr(const pc::Machine& pc, const std::string& path);
// `state`: the mode, the cursor and the bells sounded so far.
files::Result<void, std::string> write_state(const pc::Machine& pc, const std::string& path);

// The text dump and attribute dump as strings, for tests and for the files above.
std::string text_screen(const pc::Machine& pc);
std::string attr_screen(const pc::Machine& pc);

} // namespace host
