/*
 * Runs TestReport as its own process, with RunProgramMain's result as exit status.
 */
#include "e2e/test_report.h"
#include "frame/run_program_main.h"

int main(int argc, char** argv) {
  pb::test::TestReport program;
  return pb::RunProgramMain(program, argc, argv);
}
