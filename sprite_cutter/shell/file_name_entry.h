// The one-line file name editor of both file dialogs, shown in the message area, and the two
// small operations that complete a typed name: a default extension and the part before it.
#pragma once

#include <cstdint>

#include "pc/machine.h"
#include "sprite_cutter/core/shared_state.h"

namespace sprite_cutter {

// The most characters the editor takes: with a four-character extension added the name still
// fits the field (columns 12 to 78) when it is offered again.
constexpr uint16_t MAX_NAME_CHARS = 63;

// Offers the name held in name at row 12 and lets the user accept it with Enter or type a new
// one (printable characters other than the space; Backspace erases, Esc cancels). Keys are
// read through DOS 08h. Returns the length of the accepted name, or 0 when the user cancelled
// or accepted an empty name; name keeps what was typed before Esc. The message area is blank
// on every return.
uint16_t enter_file_name(pc::Machine& pc, NameBuffer& name);

// Appends extension (a text beginning with ".") when name holds no "." at all; otherwise
// leaves name unchanged. The name is cut so that it always stays zero-terminated in its buffer.
void add_extension(NameBuffer& name, const char* extension);

// Copies name into target and cuts the copy at its first ".", if there is one.
void base_name(NameBuffer& target, const NameBuffer& name);

} // namespace sprite_cutter
