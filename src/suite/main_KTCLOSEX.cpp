/*
 * Runs a Ktclosex through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/ktclosex.h"

int main(int argc, char** argv) {
  pb::Ktclosex program;
  return pb::RunProgramMain(program, argc, argv);
}
