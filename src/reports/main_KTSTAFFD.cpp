/*
 * Runs the staff by date report, exiting with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/staff_by_date.h"

int main(int argc, char** argv) {
  pb::StaffByDateReport program;
  return pb::RunProgramMain(program, argc, argv);
}
