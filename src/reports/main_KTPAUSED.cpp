/*
 * Runs the billing on hold report, exiting with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/billing_on_hold.h"

int main(int argc, char** argv) {
  pb::BillingOnHoldReport program;
  return pb::RunProgramMain(program, argc, argv);
}
