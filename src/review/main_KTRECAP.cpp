/*
 * Runs the job summary report and returns its result as exit status.
 */
#include "frame/run_program_main.h"
#include "review/ktrecap.h"

// Ktrecap lives on the stack for the whole run.
int main(int argc, char** argv) {
  pb::Ktrecap program;
  return pb::RunProgramMain(program, argc, argv);
}
