/*
 * Runs a Ktpull2 through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/ktpull2.h"

int main(int argc, char** argv) {
  pb::Ktpull2 program;
  return pb::RunProgramMain(program, argc, argv);
}
