/*
 * Runs pb::Ktmove under RunProgramMain, which supplies the process exit code.
 */
#include "frame/run_program_main.h"
#include "maintenance/ktmove.h"

int main(int argc, char** argv) {
  pb::Ktmove program;
  return pb::RunProgramMain(program, argc, argv);
}
