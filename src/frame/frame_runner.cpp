// Start-up, the two error traps and the loop over the exit chain's passes.
#include "frame/frame_runner.h"

#include <new>
#include <optional>

#include "frame/exit_chain.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"
#include "platform/files/file_copy.h"
#include "platform/files/takeover_journal.h"
#include "platform/terminal/scripted_keyboard.h"

namespace pb {

namespace {

// A failure raised while the trap handles a failure is trapped in its turn;
// past this depth (a failure that recurs in the error window itself) the
// program ends, as nothing more can be shown.
constexpr int kMaxNestedFailures = 4;

// Called inside a catch block: the run-time error that stands for the
// exception being handled. A run-time error is itself; std::bad_alloc is out
// of memory; any other exception is an internal error with its text as the
// detail. The frame's signals and the end of a test's key script are not
// failures of the program and go on.
RunTimeError CurrentFailure() {
  try {
    throw;
  } catch (const RunTimeError& error) {
    return error;
  } catch (const KeyScriptExhausted&) {
    throw;
  } catch (const std::bad_alloc&) {
    return RunTimeError(kOutOfMemory);
  } catch (const std::exception& e) {
    return RunTimeError(kInternalError, e.what());
  } catch (const HandedOver&) {
    throw;
  } catch (const ProgramEnded&) {
    throw;
  } catch (const LeaveAfterErrorSignal&) {
    throw;
  } catch (...) {
    return RunTimeError(kInternalError);
  }
}

}  // namespace

FrameResult FrameRunner::Run() {
  ctx_.SetErrorTrap(this);
  Step step = Guarded([this] { InitialiseProgram(); });
  while (step == Step::kLeave) step = Guarded([this] { LeaveAfterError(program_, ctx_); });
  ctx_.SetErrorTrap(nullptr);
  return result_;
}

FrameRunner::Step FrameRunner::Guarded(const std::function<void()>& part, int depth) {
  try {
    part();
    return Step::kFinished;
  } catch (const HandedOver& handedOver) {
    result_.handedOver = true;
    result_.nextProgram = handedOver.program;
    return Step::kHandedOver;
  } catch (const ProgramEnded& ended) {
    result_.finalMessage = ended.finalMessage;
    return Step::kEnded;
  } catch (const LeaveAfterErrorSignal&) {
    return Step::kLeave;
  } catch (...) {
    // Not raised inside a retryable statement (or not a run-time error at
    // all): trap it here. A program without an exit chain has nothing to
    // carry on with, so its part ends.
    const RunTimeError error = CurrentFailure();
    if (depth >= kMaxNestedFailures) return Step::kEnded;
    return Guarded([this, &error] { Trap(error, false); }, depth + 1);
  }
}

void FrameRunner::InitialiseProgram() {
  ctx_.trap.installed = InstalledTrap::kRunTimeError;
  ctx_.screen.cursor().visible = false;
  // A take-over that a stop interrupted is finished before any file is used,
  // and what killed replacements left behind is removed.
  if (std::string why; !FinishTakeOver(ctx_.block.dataPath, why)) {
    throw RunTimeError(kPathFileAccessError, why);
  }
  if (!ctx_.block.dataPath.empty()) RemoveStaleReplacementFiles(ctx_.block.dataPath);
  if (program_.RequiresRunMode() && ctx_.block.runMode.empty()) {
    throw RunTimeError(kNotStartedFromMenu);
  }
  DecodeOperatorProfile(ctx_.block, ctx_.profile, ctx_.colours);
  const std::tm now = ctx_.env.clock->Now();
  ctx_.startDate = {TwoDigits(now.tm_mon + 1), TwoDigits(now.tm_mday), TwoDigits(now.tm_year)};
  // The soft-key texts of the function keys are always empty here: a key
  // never types text of its own.
  ctx_.functionKeyCodes = MakeFunctionKeyCodes();
  ctx_.screenBuffer.Reset();
  ctx_.formHelpText = kFormHelpText;
  ctx_.formHelpChoiceText = kFormHelpChoiceText;
  program_.ProgramMain(ctx_);
}

TrapOutcome FrameRunner::Trap(const RunTimeError& error, bool canRetry) {
  if (ctx_.trap.installed == InstalledTrap::kRecoveryError) return TrapRecoveryError();
  return TrapRunTimeError(error, canRetry);
}

TrapOutcome FrameRunner::TrapRunTimeError(const RunTimeError& error, bool canRetry) {
  // An error raised by the hook itself is reported in place of the first one
  // and the hook is not asked again, so a failing hook cannot trap forever.
  std::optional<RunTimeError> hookError;
  try {
    program_.OnRunTimeError(ctx_, error);
    if (ctx_.trap.retry != kFalse) {
      program_.OnRunTimeError(ctx_, error);
      ctx_.trap.retry = kFalse;
      if (canRetry) return TrapOutcome::kRetry;
    }
  } catch (...) {
    hookError = CurrentFailure();  // the frame's signals go on from here
    ctx_.trap.retry = kFalse;
  }
  ReportRunTimeError(ctx_, hookError ? *hookError : error);
  // A program without an exit chain carries on after the failed statement
  // and keeps this trap, so each later error is shown in the window too.
  if (program_.exitChain() == ExitChainKind::kNone) return TrapOutcome::kContinue;
  ctx_.trap.installed = InstalledTrap::kRecoveryError;
  throw LeaveAfterErrorSignal{};
}

TrapOutcome FrameRunner::TrapRecoveryError() {
  ClearMessageLines(ctx_);
  if (ReadKeystroke(ctx_) == kEscKey) ctx_.EndProgram();
  throw LeaveAfterErrorSignal{};
}

FrameResult RunFrame(Program& program, ProgramContext& ctx) {
  FrameRunner runner(program, ctx);
  return runner.Run();
}

}  // namespace pb
