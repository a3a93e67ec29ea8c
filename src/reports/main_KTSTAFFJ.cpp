/*
 * Runs the staff by job report, exiting with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/staff_by_job.h"

int main(int argc, char** argv) {
  pb::StaffByJobReport program;
  return pb::RunProgramMain(program, argc, argv);
}
