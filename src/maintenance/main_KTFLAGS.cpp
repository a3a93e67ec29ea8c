/*
 * Runs pb::Ktflags under RunProgramMain and exits with the returned code.
 */
#include "frame/run_program_main.h"
#include "maintenance/ktflags.h"

int main(int argc, char** argv) {
  pb::Ktflags program;
  return pb::RunProgramMain(program, argc, argv);
}
