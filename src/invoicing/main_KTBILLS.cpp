#include "frame/run_program_main.h"
#include "invoicing/ktbills.h"

int main(int argc, char** argv) {
  pb::Ktbills program;
  return pb::RunProgramMain(program, argc, argv);
}
