/*
 * Hands a pb::Ktassent to RunProgramMain, whose result becomes the exit code.
 */
#include "frame/run_program_main.h"
#include "maintenance/ktassent.h"

int main(int argc, char** argv) {
  pb::Ktassent program;
  return pb::RunProgramMain(program, argc, argv);
}
