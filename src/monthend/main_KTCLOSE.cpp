/*
 * Runs one Ktclose program object and returns its exit code.
 */
#include "frame/run_program_main.h"
#include "monthend/ktclose.h"

int main(int argc, char** argv) {
  pb::Ktclose program;
  return pb::RunProgramMain(program, argc, argv);
}
