// SPRIVOX, the sprite cutter, on the modelled PC.
#include "pc/host/program_runner.h"
#include "sprite_cutter/shell/sprite_cutter.h"

int main(int argc, char** argv) {
    return pc::host::run_program(argc, argv, "sprivox", sprite_cutter::run_sprivox);
}
