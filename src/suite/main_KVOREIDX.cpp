/*
 * Runs a Kvoreidx through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/kvoreidx.h"

int main(int argc, char** argv) {
  pb::Kvoreidx program;
  return pb::RunProgramMain(program, argc, argv);
}
