#include "frame/run_program_main.h"
#include "invoicing/ktprechk.h"

int main(int argc, char** argv) {
  pb::Ktprechk program;
  return pb::RunProgramMain(program, argc, argv);
}
