/*
 * Runs a Kvoropts through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/kvoropts.h"

int main(int argc, char** argv) {
  pb::Kvoropts program;
  return pb::RunProgramMain(program, argc, argv);
}
