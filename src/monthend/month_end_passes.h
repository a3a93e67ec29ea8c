// The passes of month end's second pass over the data: the reversal of the
// accruals posted earlier in the current period, the master pass over every
// charge with its accrual rules, and the walk through the job copy PBEOMJOB
// that closes and deletes finished jobs beside it.
//
// Each may set run.abort when the operator presses Esc; the run then does
// nothing more and its work files are removed when it closes them.
#pragma once

#include <string>
#include <string_view>

#include "monthend/month_end_run.h"

namespace pb {

// The first step of the master pass.
void ReversePriorAccruals(MonthEndRun& run);

// The whole pass (the reversal first).
void ProcessMasterFile(MonthEndRun& run);

// The job walk, called by the master pass.
void StartJobWalk(MonthEndRun& run);
void ProcessJobBreak(MonthEndRun& run);
void CloseOrDeleteJob(MonthEndRun& run);
void ProcessRemainingJobs(MonthEndRun& run);

// Writes an exception line for the current charge (charge form) or the
// current job of PBEOMJOB (job form) when the rules let it, and applies what
// the line does to the job's decision. `text` replaces the reason's text.
void PrintExceptionLine(MonthEndRun& run, int reason, ExceptionForm form,
                        std::string_view text = {});

// Clears the screen, draws the program screen and shows the step's title on
// row 6.
void ShowMonthEndStep(ProgramContext& ctx, const std::string& text);

// PBEOMMAS: the current charge as the next record of the next month's master.
// The records are gathered and written in blocks; FlushNewMaster writes what
// is gathered (the master pass does so when it ends).
void WriteNewMaster(MonthEndRun& run);
void FlushNewMaster(MonthEndRun& run);

}  // namespace pb
