/*
 * Runs the entry log list and exits with RunProgramMain's result.
 */
#include "frame/run_program_main.h"
#include "reports/entry_log_list.h"

int main(int argc, char** argv) {
  pb::EntryLogListReport program;
  return pb::RunProgramMain(program, argc, argv);
}
