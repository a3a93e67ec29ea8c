/*
 * Hands a Crvmenu and the command line to RunProgramMain, whose result becomes the exit status.
 */
#include "frame/run_program_main.h"
#include "suite/crvmenu.h"

int main(int argc, char** argv) {
  pb::Crvmenu program;
  return pb::RunProgramMain(program, argc, argv);
}
