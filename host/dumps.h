// What the key script's dump words write: a PNG of the display, the text screen, its
// attributes, and the machine's state.
#pragma once

#include <string>

#include "common/result.h"
#include "pc/frame.h"

namespace pc {
class Machine;
}

namespace host {

// `shot`: the whole display as an indexed PNG.
common::Result<void, std::string> write_shot(const pc::Machine& pc, const std::string& path);
// `shot43`: the display as the 4:3 monitor showed it, sharply scaled to SHOT_43_WIDTH x
// SHOT_43_HEIGHT, as an RGB PNG for people to look at.
common::Result<void, std::string> write_shot_4_3(const pc::Machine& pc, const std::string& path);
constexpr int SHOT_43_WIDTH = 1280;
constexpr int SHOT_43_HEIGHT = 960;

// How a screenshot shows the display: the mode's own pixels, as `shot` writes them, or the
// 4:3 picture that `shot43` writes.
enum class ShotView { mode_pixels, four_thirds };

// The window's screenshot keys: `frame` as the PNG of `shot` (or of `shot43`), in the working
// folder under the first name PREFIX-0001.png, PREFIX-0002.png ... that no file has, created
// anew so that no file is ever overwritten. Gives the name written, or the error text naming
// it and the reason (a file left half-written is removed).
common::Result<std::string, std::string> write_next_shot(const pc::Frame& frame,
                                                         const std::string& prefix,
                                                         ShotView view = ShotView::mode_pixels);

// `text`: 25 lines of 80 characters in UTF-8 (text modes only).
common::Result<void, std::string> write_text(const pc::Machine& pc, const std::string& path);
// `attr`: 25 lines of 80 upper-case hex attributes (text modes only).
common::Result<void, std::string> write_attr(const pc::Machine& pc, const std::string& path);
// `state`: the mode, the cursor and the bells sounded so far.
common::Result<void, std::string> write_state(const pc::Machine& pc, const std::string& path);

// The text dump and attribute dump as strings, for tests and for the files above.
std::string text_screen(const pc::Machine& pc);
std::string attr_screen(const pc::Machine& pc);

} // namespace host
