/*
 * Runs the finished services report and exits with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/finished_services.h"

int main(int argc, char** argv) {
  pb::FinishedServicesReport program;
  return pb::RunProgramMain(program, argc, argv);
}
