// artport: PNG in and out of the sprite cutter's, the converter's and the font joiner's files,
// and the picture doctor; a plain command line on the real standard output and error.
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>

#include "artport/commands/command_line.h"
#include "files/file_writer.h"
#include "files/kept_copy.h"

namespace {

void write_text(int fd, const std::string& text) {
    files::write_all(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace

int main(int argc, char** argv) {
    files::ignore_file_size_signal();
    files::put_back_cut_short_rewrites();
    std::string out, err;
    // What each file gave goes out as soon as it is told, its report first, then what went
    // wrong with it, so that the two streams keep their order where they meet.
    const auto pass_on = [&] {
        write_text(STDOUT_FILENO, out);
        write_text(STDERR_FILENO, err);
        out.clear();
        err.clear();
    };
    const int status = artport::run_artport(argc, argv, out, err, pass_on);
    pass_on();
    return status;
}
