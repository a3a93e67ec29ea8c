// KTPRECHK: the billing pre-check, the first step of a billing run.
//
// Started by the report-options program with the billing options, it checks
// that the run can go ahead: approved jobs against the job option, a starting
// invoice number in CVPARM (asked for and stored when there is none), an
// earlier invoice run not yet confirmed as printed, the bill-thru date against
// the current period and, with profit reporting installed, the profit-
// reporting date against the bill-thru date. When all is well it writes the
// copy list, names the billing extract KTPULL2 as the next program and hands
// over to the copy program KVOCOPY2; when the operator stops or a check
// refuses the run it hands back to its caller. It prints nothing.
//
// The program has no exit chain: after a run-time error the error window
// shows and control comes back to the program after the failed step. The
// program then refuses the run and returns to its caller, so that the copy
// program and the extract never run on what the record buffers happened to
// hold. A refusal while the billing state is checked blanks the options (one
// blank); a later one leaves them as they are.
#pragma once

#include <string>

#include "frame/program.h"

namespace pb {

inline const std::string kPrecheckProgram = "KTPRECHK";
inline const std::string kPrecheckTitle = "Bill Clients and Print Invoices";
inline const std::string kPreviewTitle = "Print Preview Invoices";
inline const std::string kBillingExtractProgram = "KTPULL2";
inline const std::string kCopyProgramName = "KVOCOPY2";

class Ktprechk : public Program {
 public:
  Ktprechk() : Program(ExitChainKind::kNone) {}

  void ProgramMain(ProgramContext& ctx) override;
  // Notes the error; the step in which it happened then refuses the run.
  void OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) override;

 private:
  bool errorTrapped_ = false;
};

}  // namespace pb
