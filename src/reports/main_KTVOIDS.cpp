/*
 * Runs the cancelled billing report, exiting with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/cancelled_billing.h"

int main(int argc, char** argv) {
  pb::CancelledBillingReport program;
  return pb::RunProgramMain(program, argc, argv);
}
