/*
 * Runs Ktclass2 through RunProgramMain, whose result becomes the exit status.
 */
#include "frame/run_program_main.h"
#include "utilities/ktclass2.h"

int main(int argc, char** argv) {
  pb::Ktclass2 program;
  return pb::RunProgramMain(program, argc, argv);
}
