// The files of month end's second pass: their opening (with the next
// month's master PBEOMMAS created empty and PBTRINTN, the run's copy of the
// time-history interface PBTRINT, made afresh), the periods of the run from the control
// record, and their closing, which for an abandoned run removes every work
// file so that nothing half-done reaches the follow-up program.
#pragma once

#include "monthend/month_end_run.h"

namespace pb {

// What the run opened, so that closing (also from the exit chain, and more
// than once) closes and removes exactly what belongs to it.
struct MonthEndFileState {
  bool filesOpen = false;
  bool handleTableEnlarged = false;
  int reportFileNumber = 0;  // the exception report's file number; 0 when none
};

void OpenMonthEndFiles(MonthEndRun& run, MonthEndFileState& state);
void SetUpPeriods(MonthEndRun& run);
void CloseMonthEndFiles(MonthEndRun& run, MonthEndFileState& state);

// dataPath + "PBEMX" + operatorCode + ".RPT".
std::string ExceptionReportPath(const ProgramContext& ctx);

// True when month end adds to PBTRINT in this run.
bool FeedsTimeHistory(const MonthEndRun& run);

}  // namespace pb
