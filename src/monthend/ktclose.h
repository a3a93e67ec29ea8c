// KTCLOSE: month-end processing, the end-of-month close or, when the
// operator's profile asks for it (position 160 = "2"), the mid-month accruals.
//
// It runs twice. The first pass writes the month-end copy list and hands over
// to the copy program KVOCOPY2 with runMode "EOMCOPY" and nextProgram
// "KTCLOSE", so that it is started again with working copies of the journal,
// ledger-interface, unapplied-cash and job files in place. The second pass
// puts the run kind letter ("E" or "M") in front of the option string,
// reverses the accruals posted earlier in the period, runs the master pass
// (accruals, the next month's master, job close and delete, the exception
// report) and hands over to the follow-up program KTCLOSEX with runMode "1".
//
// An abandoned run (Esc during the reversal or the master pass, or an error
// that the exit chain handles) removes every work file and the exception
// report and returns to the caller; a mid-month run then leaves character
// 252 in profile position 160.
#pragma once

#include <memory>
#include <string>

#include "frame/program.h"
#include "monthend/month_end_files.h"

namespace pb {

class DataContext;
struct MonthEndRun;

inline const std::string kMonthEndProgram = "KTCLOSE";
inline const std::string kMonthEndFollowUp = "KTCLOSEX";
inline const std::string kCopyProgramName = "KVOCOPY2";
inline const std::string kMonthEndCopyRunMode = "EOMCOPY";
inline const std::string kFollowUpRunMode = "1";
inline const std::string kEndOfMonthTitle = "Production Billing End of Month";
inline const std::string kMidMonthTitle = "Production Billing Mid-month Accruals";
inline constexpr int kMonthEndModePosition = 160;
inline constexpr char kMidMonthMode = '2';
inline constexpr char kAbandonedMidMonth = '\xFC';  // character 252

class Ktclose : public Program {
 public:
  Ktclose();
  ~Ktclose() override;

  void ProgramMain(ProgramContext& ctx) override;
  void CloseAllFiles(ProgramContext& ctx) override;
  void MarkRunAbandoned(ProgramContext& ctx) override;

 private:
  void RunMonthEndPass(ProgramContext& ctx);

  bool midMonth_ = false;
  bool secondPass_ = false;
  std::unique_ptr<DataContext> data_;
  std::unique_ptr<MonthEndRun> run_;
  MonthEndFileState files_;
};

// The first pass's copy list; then nextProgram "KTCLOSE", runMode "EOMCOPY".
void WriteMonthEndCopyList(ProgramContext& ctx);

// True when the profile asks for mid-month accruals.
bool IsMidMonthRun(const ProgramContext& ctx);

}  // namespace pb
