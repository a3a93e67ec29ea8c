// The frame runner: starts a program (InitialiseProgram), traps its run-time
// errors (TrapRunTimeError, then TrapRecoveryError once it is leaving) and
// drives its exit chain until a hand-over succeeds or the program ends.
//
// Errors are RunTimeError exceptions; any other C++ exception that reaches
// the runner is trapped as one too (out of memory for std::bad_alloc, an
// internal error for the rest). One raised inside ctx.Retryable is
// trapped where it happened, so a retry can repeat that statement; one that
// reaches the runner is trapped there and cannot be retried (the hook is still
// asked, and the error is then reported). After the error window the runner
// resumes at LeaveAfterError; an error during the exit chain lands in the
// recovery trap, which waits for a key: Esc ends the program, any other key
// runs the next pass.
#pragma once

#include <functional>
#include <string>

#include "frame/program.h"
#include "frame/program_context.h"

namespace pb {

// How a program's run ended.
struct FrameResult {
  bool handedOver = false;
  std::string nextProgram;   // the program handed over to
  std::string finalMessage;  // the exit chain's last words when it gave up
};

class FrameRunner : public ErrorTrap {
 public:
  FrameRunner(Program& program, ProgramContext& ctx) : program_(program), ctx_(ctx) {}

  FrameResult Run();

  TrapOutcome Trap(const RunTimeError& error, bool canRetry) override;

 private:
  enum class Step { kFinished, kHandedOver, kEnded, kLeave };

  // Runs part and traps what it raises; depth counts the traps it runs in.
  Step Guarded(const std::function<void()>& part, int depth = 0);
  void InitialiseProgram();
  TrapOutcome TrapRunTimeError(const RunTimeError& error, bool canRetry);
  TrapOutcome TrapRecoveryError();

  Program& program_;
  ProgramContext& ctx_;
  FrameResult result_;
};

// Runs program in ctx from its start-up to its end.
FrameResult RunFrame(Program& program, ProgramContext& ctx);

}  // namespace pb
