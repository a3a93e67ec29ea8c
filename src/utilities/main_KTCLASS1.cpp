/*
 * Runs Ktclass1 through RunProgramMain, whose result becomes the exit status.
 */
#include "frame/run_program_main.h"
#include "utilities/ktclass1.h"

int main(int argc, char** argv) {
  pb::Ktclass1 program;
  return pb::RunProgramMain(program, argc, argv);
}
