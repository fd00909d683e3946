// The calls into the page's script. Waiting for a key unwinds the program's stack and winds
// it up again when the page resolves the wait (Asyncify: page_next_key is named in the link's
// ASYNCIFY_IMPORTS), so the page's own events run while a program waits. The program runs on
// the page's own thread, beside the canvas, the sound, the key events and IndexedDB that it
// needs; in a worker a blocking wait would need memory shared with the page, which browsers
// give only to pages their server isolates with extra headers.
#include "web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>

// clang-format off
EM_JS(int, page_canvas_width, (), { return Module["page"].canvasSize()[0]; });
EM_JS(int, page_canvas_height, (), { return Module["page"].canvasSize()[1]; });
EM_JS(void, page_put_picture, (const uint32_t* pixels, int width, int height), {
    Module["page"].putPicture(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(int, page_next_key, (int timeout_ms), {
    return Asyncify.handleSleep(function(wake_up) {
        Module["page"].nextKey(timeout_ms).then(wake_up);
    });
});
EM_JS(void, page_sound_bell, (), { Module["page"].bell(); });
// clang-format on

namespace web {

std::pair<int, int> canvas_size() {
    return {std::max(1, page_canvas_width()), std::max(1, page_canvas_height())};
}

void put_picture(const uint32_t* pixels, int width, int height) {
    page_put_picture(pixels, width, height);
}

int next_key(int timeout_ms) {
    return page_next_key(timeout_ms);
}

void sound_bell() {
    page_sound_bell();
}

double now_ms() {
    return emscripten_get_now();
}

} // namespace web
