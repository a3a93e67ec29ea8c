// The viewer program: the report file in the viewer, then the next program.
#include "suite/kvodispl.h"

#include "frame/print_run.h"
#include "frame/program_context.h"
#include "platform/files/data_path.h"
#include "suite/menu_entries.h"
#include "suite/report_text.h"
#include "suite/report_viewer.h"
#include "suite/suite_colours.h"
#include "suite/suite_screen.h"

namespace pb {

namespace {
// Runs the report viewer, then chains to nextProgram or, when that is empty, to the return
// program; the error exit tries the same program first.
std::string AfterViewer(const HandoverBlock& block) {
  return block.nextProgram.empty() ? ReturnProgram(block) : block.nextProgram;
}
}  // namespace

void Kvodispl::ProgramMain(ProgramContext& ctx) {
  ReportViewer viewer(ctx.screen, *ctx.env.keyboard, *ctx.env.sound, SuiteAttributesOf(ctx));
  viewer.Run(ResolvePath(ReportFileName(ctx)), PrinterCodesOf(ctx.block));
  ctx.ChainToProgram(AfterViewer(ctx.block));
}

void Kvodispl::LeaveByOwnExit(ProgramContext& ctx) {
  // Counted before the choice, so a second pass, after a failed chain, goes to the menu instead.
  ++exitPasses_;
  ctx.ChainToProgram(exitPasses_ == 1 ? AfterViewer(ctx.block) : kMenuName);
}

}  // namespace pb
