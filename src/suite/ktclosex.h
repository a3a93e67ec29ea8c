// KTCLOSEX: the stand-in for the suite's month-end follow-up program. KTCLOSE
// starts it with runMode "1" and its prefixed option string (run kind "E" or
// "M" first) once its second pass has ended well. It makes the results of
// the run current and returns to the suite:
//
//   - the journal-line work file PBGLJRLN replaces PBGLJRL, and, with the
//     ledger interface installed, PB2GLNEW replaces PB2GL;
//   - at end of month also the next month's master PBEOMMAS replaces
//     PBMASTER, the job copy PBEOMJOB replaces JOB, the time-history copy
//     PBTRINTN (with time history installed) replaces PBTRINT, and a copy of
//     the control file whose current period has moved on one month, PBCTLEOM,
//     replaces PBCONTRL;
//   - the receivables copy PBUNAPCR, which month end never changes, is
//     removed (the live ARUNAPCR stays as it is);
//   - the exception report PBEMX + operatorCode + ".RPT" becomes the
//     operator's screen report ("REPORT." + operatorCode), so that the menu's
//     report viewer shows it, and the next run starts a fresh one.
//
// Everything is readied under the work names first (each work file's index
// rebuilt from its data part, since the next month's master was written
// behind its index); then one take-over (takeover_journal.h) renames every
// pair at once, so the directory is wholly before or wholly after the month
// end even when the program is stopped half-way. When a work file is missing
// or cannot be readied, nothing is taken over. The screen lists what was done
// and how many exception lines the report holds; any key returns to the
// caller (the menu when none is named).
#pragma once

#include <string>
#include <vector>

#include "frame/program.h"

namespace pb {

inline const std::string kFollowUpTitle = "Month-end Follow-up";

class Ktclosex : public Program {
 public:
  Ktclosex() : Program(ExitChainKind::kOwnExit) {}

  void ProgramMain(ProgramContext& ctx) override;
  void LeaveByOwnExit(ProgramContext& ctx) override;
};

// The work file and the live file it replaces, in order.
struct MonthEndReplacement {
  std::string workFile;
  std::string liveFile;
};
std::vector<MonthEndReplacement> MonthEndReplacements(bool endOfMonth, bool ledgerInterface,
                                                      bool timeHistory);

// The exception lines of a report file's text (headings and end lines not
// counted).
int CountExceptionLines(const std::string& reportText);

}  // namespace pb
