// KTCLOSEX: the stand-in for the suite's month-end follow-up program. KTCLOSE
// starts it with runMode "1" and its prefixed option string (run kind "E" or
// "M" first) once its second pass has ended well. It makes the results of
// the run current and returns to the suite:
//
//   - the journal-line work file PBGLJRLN replaces PBGLJRL, and, with the
//     ledger interface installed, PB2GLNEW replaces PB2GL;
//   - at end of month also the next month's master PBEOMMAS replaces
//     PBMASTER and the job copy PBEOMJOB replaces JOB, and the control
//     record's current period moves on one month;
//   - the receivables copy PBUNAPCR, which month end never changes, is
//     removed (the live ARUNAPCR stays as it is);
//   - every replaced file's index is rebuilt from its data part, since the
//     next month's master was written behind its index;
//   - the exception report PBEMX + operatorCode + ".RPT" becomes the
//     operator's screen report ("REPORT." + operatorCode), so that the menu's
//     report viewer shows it, and the next run starts a fresh one.
//
// Each replacement renames the pair (index part, then data part) inside the
// data directory, so a file is either the old pair or the new one; a work
// file that is missing leaves its live file as it is. The screen lists what
// was done and how many exception lines the report holds; any key returns
// to the caller (the menu when none is named).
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
std::vector<MonthEndReplacement> MonthEndReplacements(bool endOfMonth, bool ledgerInterface);

// The exception lines of a report file's text (headings and end lines not
// counted).
int CountExceptionLines(const std::string& reportText);

}  // namespace pb
