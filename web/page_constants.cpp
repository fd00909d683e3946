// The numbers the page's script shares with the C++ (the key wait's answers, the modifier bits,
// the bell's tone), given to it as one JSON text so that the script holds no copy of them.
#include <emscripten.h>

#include <string>

#include "host/bell.h"
#include "web/page_bridge.h"
#include "web/page_keys.h"

namespace {

std::string page_constants() {
    const auto field = [](const char* name, long long value) {
        return std::string("\"") + name + "\":" + std::to_string(value);
    };
    return "{" + field("noKey", web::NO_KEY) + "," + field("stopRequested", web::STOP_REQUESTED) +
           "," + field("bellPitchHz", host::BELL_PITCH_HZ) + "," +
           field("bellLengthMs", host::BELL_LENGTH_MS) + ",\"modifiers\":{" +
           field("shift", web::MOD_SHIFT) + "," + field("ctrl", web::MOD_CTRL) + "," +
           field("alt", web::MOD_ALT) + "," + field("altGraph", web::MOD_ALT_GRAPH) + "," +
           field("numLock", web::MOD_NUM_LOCK) + "}}";
}

} // namespace

extern "C" {

// The constants as JSON; the text lives as long as the module.
EMSCRIPTEN_KEEPALIVE const char* web_page_constants() {
    static const std::string text = page_constants();
    return text.c_str();
}

} // extern "C"
