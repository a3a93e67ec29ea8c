/*
 * Runs the production billing worksheet and returns its result as exit status.
 */
#include "frame/run_program_main.h"
#include "review/ktdrafts.h"

int main(int argc, char** argv) {
  pb::Ktdrafts program;
  return pb::RunProgramMain(program, argc, argv);
}
