// The test report's run: heading, ten polled lines, the closing lines, and
// the choice of the next program.
#include "e2e/test_report.h"

#include <cstdio>

#include "frame/option_string.h"
#include "frame/page_heading.h"
#include "frame/print_mask.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"

namespace pb::test {

namespace {
const std::string kOptionsProgram = "KVOROPTS";
const std::string kViewerProgram = "KVODISPL";
}  // namespace

std::string TestReportLine(int n) {
  return "Test report line " + std::to_string(n);
}

// Control runs in one pass: the output is opened, the heading and lines are printed, the output is
// closed, and only then is the next program chosen and chained to, so the viewer is handed a
// finished report file.
void TestReport::ProgramMain(ProgramContext& ctx) {
  ctx.block.nextProgram = ctx.block.callerProgram;
  ctx.block.programTitle = kTestReportTitle;
  DrawProgramScreen(ctx);
  ctx.block.runMode = "2";
  toScreen_ = !ctx.block.reportOptions.empty() && ctx.block.reportOptions[0] == 'S';

  OpenPrintOutput(ctx, run_, toScreen_);
  LoadPrinterCodes(ctx, run_);
  ShowPrintPrompt(ctx);
  PrintPageHeading(ctx);
  for (int n = 1; n <= kTestReportLines; ++n) {
    // Keys are polled before each line, so a stop seen at n = 4 leaves three detail lines printed.
    PollPrintKeys(ctx, run_);
    if (run_.stopFlag != 0) break;
    PrintLine(ctx, run_, TestReportLine(n));
  }
  if (run_.terminated != kFalse) {
    PrintText(ctx, run_, kTerminatedLine);
  } else {
    PrintText(ctx, run_, run_.normalPrintText + run_.pageEndText);
    PrintLine(ctx, run_, "");
  }
  CloseAllFiles(ctx);
  ctx.ChainToProgram(ChooseNextProgram(ctx));
}

void TestReport::PrintPageHeading(ProgramContext& ctx) {
  const std::string& profile = ctx.block.profile;
  // The name takes positions 129 to 158, hence the minimum size of 159; a shorter profile gives an
  // empty name instead of an out-of-range substr.
  std::string company = profile.size() >= 159 ? profile.substr(129, 30) : "";
  const std::string systemCode = profile.size() >= 299 ? profile.substr(297, 2) : "  ";
  const PageHeading heading =
      BuildPageHeading(kTestReportHeading, 1, systemCode, company, kTestReportWidth);
  ++page_;
  const std::tm now = ctx.env.clock->Now();
  char date[16], time[8];
  // Each month name is three letters, so tm_mon 1 starts at offset 3 and %.3s takes FEB; 5
  // February 2027 prints as 05FEB27.
  std::snprintf(date, sizeof date, "%02d%.3s%02d", now.tm_mday,
                "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC" + 3 * (now.tm_mon % 12), now.tm_year % 100);
  std::snprintf(time, sizeof time, "%02d:%02d", now.tm_hour % 24, now.tm_min % 60);
  // The page end text closes the previous page, so the first heading goes out without it.
  if (page_ > 1) PrintText(ctx, run_, run_.pageEndText);
  PrintLine(ctx, run_, FormatPrintMask(heading.line1, {date, time, page_}));
  PrintLine(ctx, run_, heading.line2);
  PrintLine(ctx, run_, "");
}

void TestReport::OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  HandlePrinterFault(ctx, error);
}

void TestReport::CloseAllFiles(ProgramContext& ctx) {
  ClosePrintOutput(ctx, run_);
}

std::string TestReport::ChooseNextProgram(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  const bool inExitChain = ctx.trap.passCounter > 0;
  // Tested first, so a batch run or exit chain returns to the caller even when the report was
  // terminated or went to the screen.
  if (block.batchMode != 0 || inExitChain) {
    ClearSortKeyFile(ctx);
    return block.callerProgram;
  }
  if (run_.terminated != kFalse) {
    HandBackOptions(block);
    // KVOROPTS starts the program named in nextProgram, so this brings the operator back to this
    // same report.
    block.nextProgram = ctx.env.programName;
    return kOptionsProgram;
  }
  if (toScreen_) {
    block.nextProgram = kOptionsProgram;
    return kViewerProgram;
  }
  ClearSortKeyFile(ctx);
  return block.callerProgram;
}

}  // namespace pb::test
