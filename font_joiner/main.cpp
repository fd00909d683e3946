// KERNWELD: the font joiner's program entry, reporting on the real standard output.
#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>

#include "files/file_writer.h"
#include "files/kept_copy.h"
#include "font_joiner/font_joiner.h"

int main(int argc, char** argv) {
    files::ignore_file_size_signal();
    files::put_back_cut_short_rewrites();
    std::string report;
    const int status = font_joiner::run_kernweld(argc, argv, report);
    // The report is a few hundred bytes at most: it goes out in one piece once the run is over.
    files::write_all(STDOUT_FILENO,
                     std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size()));
    return status;
}
