/*
 * Runs Ktclass3 through RunProgramMain, whose result becomes the exit status.
 */
#include "frame/run_program_main.h"
#include "utilities/ktclass3.h"

int main(int argc, char** argv) {
  pb::Ktclass3 program;
  return pb::RunProgramMain(program, argc, argv);
}
