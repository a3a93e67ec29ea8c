// Program: the base class of every program of the system. The frame runs a
// program through its hooks; each program supplies the hooks it needs and
// names the kind of exit chain it leaves through after an error.
#pragma once

#include <string>

#include "platform/run_time_error.h"

namespace pb {

class ProgramContext;

// The exit chains (LeaveAfterError), one per kind of program.
enum class ExitChainKind {
  kReportProgram,  // KTRECAP, KTDRAFTS, KTSTAFFJ, KTVOIDS, KTSTAFFD, KTLOGLST, KTDONE, KTPAUSED
  kInvoicePrint,   // KTBILLS: as the report programs, without ChooseNextProgram
  kMonthEnd,       // KTCLOSE: marks its run abandoned; the second pass ends the program
  kVerify,         // KTVERIFY: one pass, repeated
  kJobUpdate,      // KTASSENT: one pass, repeated; its CloseAllFiles closes its own files
  kOwnExit,        // KTCLASS2, KTCLASS3 and the suite's menu: LeaveByOwnExit
  kFormEngine,     // KTMOVE, KTCLASS1, KTFLAGS: the form engine's exit, through LeaveByOwnExit
  kNone,           // KTPRECHK: no exit; the program carries on after the failed statement
};

class Program {
 public:
  explicit Program(ExitChainKind exitChain) : exitChain_(exitChain) {}
  virtual ~Program() = default;

  ExitChainKind exitChain() const { return exitChain_; }

  // The system's programs refuse to run with an empty run mode; the suite's
  // menu, started by the launcher, does not.
  virtual bool RequiresRunMode() const { return true; }

  // The program's main routine, the last step of the start-up.
  virtual void ProgramMain(ProgramContext& ctx) = 0;

  // Gets the first word on every run-time error. Returns without change for
  // errors it does not handle. To have the failed statement done again it
  // sets ctx.trap.retry to TRUE; it is then called once more and clears the
  // flag. It may also leave at once through ctx.ResumeAtLeaveAfterError()
  // or hand over to another program.
  virtual void OnRunTimeError(ProgramContext& /*ctx*/, const RunTimeError& /*error*/) {}

  // Closes every data file, the print output and work files, clears their
  // file-number marks and restores the file-handle table.
  virtual void CloseAllFiles(ProgramContext& /*ctx*/) {}

  // Decides the program to start next; when the run is over it clears the
  // options and deletes the sort-key file. The default returns the caller.
  virtual std::string ChooseNextProgram(ProgramContext& ctx);

  // Starts a new report page and prints the page heading.
  virtual void PrintPageHeading(ProgramContext& /*ctx*/) {}

  // KTCLOSE: sets its abandoned-run flag before its files are closed.
  virtual void MarkRunAbandoned(ProgramContext& /*ctx*/) {}

  // The exit chains of kind kOwnExit and kFormEngine: one pass of the
  // program's (or the form engine's) own exit, normally a hand-over.
  virtual void LeaveByOwnExit(ProgramContext& /*ctx*/) {}

 private:
  ExitChainKind exitChain_;
};

}  // namespace pb
