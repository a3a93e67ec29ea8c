// The table of exit chains and the pass that runs one row of it.
#include "frame/exit_chain.h"

#include <algorithm>
#include <stdexcept>

#include "frame/frame_signals.h"
#include "frame/program_context.h"

namespace pb {

namespace {

using S = ExitStep;

const std::vector<ExitChainRule>& Rules() {
  static const std::vector<ExitChainRule> rules = {
      {ExitChainKind::kReportProgram,
       true,
       {{S::kCloseAllFiles, S::kNextIsCaller, S::kChooseNextProgram, S::kHandToCaller},
        {S::kCloseEveryOpenFile, S::kHandToMenu},
        {S::kFinalMessage}}},
      {ExitChainKind::kInvoicePrint,
       true,
       {{S::kCloseAllFiles, S::kNextIsCaller, S::kHandToCaller},
        {S::kCloseEveryOpenFile, S::kHandToMenu},
        {S::kFinalMessage}}},
      {ExitChainKind::kMonthEnd,
       true,
       {{S::kNextIsCaller, S::kMarkRunAbandoned, S::kCloseAllFiles, S::kHandToNext},
        {S::kFinalMessage}}},
      {ExitChainKind::kVerify, false, {{S::kCloseAllFiles, S::kNextIsCaller, S::kHandToNext}}},
      {ExitChainKind::kJobUpdate, false, {{S::kCloseAllFiles, S::kHandToCaller}}},
      {ExitChainKind::kOwnExit, false, {{S::kOwnExit}}},
      {ExitChainKind::kFormEngine, false, {{S::kOwnExit}}},
      {ExitChainKind::kNone, false, {{}}},
  };
  return rules;
}

void RunStep(ExitStep step, Program& program, ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  switch (step) {
    case S::kCloseAllFiles:
      program.CloseAllFiles(ctx);
      break;
    case S::kCloseEveryOpenFile:
      ctx.openFiles.CloseAll(block);
      break;
    case S::kNextIsCaller:
      block.nextProgram = block.callerProgram;
      break;
    case S::kChooseNextProgram:
      program.ChooseNextProgram(ctx);
      break;
    case S::kMarkRunAbandoned:
      program.MarkRunAbandoned(ctx);
      break;
    case S::kOwnExit:
      program.LeaveByOwnExit(ctx);
      break;
    // The hand-overs and the final message end the pass: ChainToProgram
    // and the end of the program never return (a failed start raises), so
    // no case below runs on into the next.
    case S::kHandToCaller:
      ctx.ChainToProgram(block.callerProgram);
    case S::kHandToNext:
      ctx.ChainToProgram(block.nextProgram);
    case S::kHandToMenu:
      ctx.ChainToProgram(kMenuProgram);
    case S::kFinalMessage:
      // At the cursor of the program's screen, and once that screen is
      // closed on the operator's own screen (RunProgramMain).
      ctx.screen.WriteAtCursor(kCannotRecoverMessage, ctx.currentAttribute);
      throw ProgramEnded{kCannotRecoverMessage};
  }
}

}  // namespace

const ExitChainRule& ExitChainRuleFor(ExitChainKind kind) {
  for (const ExitChainRule& rule : Rules()) {
    if (rule.kind == kind) return rule;
  }
  throw std::logic_error("no exit chain for this kind of program");
}

void LeaveAfterError(Program& program, ProgramContext& ctx) {
  const ExitChainRule& rule = ExitChainRuleFor(program.exitChain());
  size_t pass = 0;
  if (rule.counted) {
    if (ctx.trap.passCounter < INT16_MAX) ++ctx.trap.passCounter;
    pass = std::min<size_t>(ctx.trap.passCounter, rule.passes.size()) - 1;
  }
  for (ExitStep step : rule.passes[pass]) RunStep(step, program, ctx);
}

}  // namespace pb
