// The options program: heading, the options screen, the hand-over.
#include "suite/kvoropts.h"

#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "suite/menu_entries.h"
#include "suite/option_layouts.h"
#include "suite/options_screen.h"
#include "suite/suite_colours.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {

// The run date as MMDDYY, the default of the options' dates.
std::string TodayText(ProgramContext& ctx) {
  return ctx.startDate.month + ctx.startDate.day + ctx.startDate.year;
}

}  // namespace

// Returns a reference into the block, not a copy, so it follows later changes of the block and
// must not outlive it; ProgramMain takes a copy.
const std::string& OptionsTarget(const HandoverBlock& block) {
  const std::string& slot = block.suite[kSlotOptionsProgram];
  return slot.empty() ? block.nextProgram : slot;
}

void Kvoropts::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  const std::string target = OptionsTarget(block);
  if (block.programTitle.empty()) block.programTitle = "Report Options";
  DrawProgramScreen(ctx);
  const OptionLayout* layout = FindOptionLayout(target);
  if (layout == nullptr) {
    ctx.messageText = kNoOptionsMessage + target + ".";
    ShowMessageAndWait(ctx);
    ctx.ChainToProgram(ReturnProgram(block));
  }
  // The screen edits this copy, which goes into the block only after the options are accepted, so
  // Esc leaves reportOptions as they came.
  std::string options = block.reportOptions;
  OptionsScreen screen(ctx.screen, *ctx.env.keyboard, *ctx.env.sound, SuiteAttributesOf(ctx));
  if (screen.Run(*layout, TodayText(ctx), options) == OptionsOutcome::kEscaped) {
    ctx.ChainToProgram(ReturnProgram(block));
  }
  block.reportOptions = options;
  ctx.ChainToProgram(target);
}

void Kvoropts::LeaveByOwnExit(ProgramContext& ctx) {
  // The first pass tries the caller; if that chain fails and the exit runs again, the count is 2
  // and the menu is started, so the exit does not keep trying the same program.
  ++exitPasses_;
  ctx.ChainToProgram(exitPasses_ == 1 ? ReturnProgram(ctx.block) : kMenuName);
}

}  // namespace pb
