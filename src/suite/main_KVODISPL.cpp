/*
 * Runs a Kvodispl through RunProgramMain and exits with the status that returns.
 */
#include "frame/run_program_main.h"
#include "suite/kvodispl.h"

int main(int argc, char** argv) {
  pb::Kvodispl program;
  return pb::RunProgramMain(program, argc, argv);
}
