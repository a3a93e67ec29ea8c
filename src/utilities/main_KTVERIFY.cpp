/*
 * Runs Ktverify through RunProgramMain, whose result becomes the exit status.
 */
#include "frame/run_program_main.h"
#include "utilities/ktverify.h"

int main(int argc, char** argv) {
  pb::Ktverify program;
  return pb::RunProgramMain(program, argc, argv);
}
