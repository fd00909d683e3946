// SPRIVOX, the sprite cutter, on the modelled PC.
#include "host/window/program_runner.h"
#include "sprite_cutter/shell/sprite_cutter.h"

int main(int argc, char** argv) {
    return host::run_program(argc, argv, "sprivox", sprite_cutter::run_sprivox);
}
