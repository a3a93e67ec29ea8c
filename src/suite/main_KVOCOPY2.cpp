/*
 * Runs a Kvocopy2 through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/kvocopy2.h"

int main(int argc, char** argv) {
  pb::Kvocopy2 program;
  return pb::RunProgramMain(program, argc, argv);
}
