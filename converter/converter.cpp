// The picture converter. Its screen and commands come with the converter's own work; until
// then it leaves at once in text mode 2, as it does after "q".
#include "converter/converter.h"

#include "pc/bios.h"

namespace converter {

int run_imgconv(pc::Machine& pc) {
    pc::bios::set_video_mode(pc, pc::MODE_TEXT_2);
    return 0;
}

} // namespace converter
