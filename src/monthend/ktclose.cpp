// The month-end driver: the two passes, the option string of the second, and
// the hand-over at its end.
#include "monthend/ktclose.h"

#include "data/copy_list.h"
#include "data/data_context.h"
#include "frame/dos_services.h"
#include "frame/frame_constants.h"
#include "frame/operator_profile.h"
#include "frame/option_string.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "monthend/month_end_passes.h"
#include "monthend/month_end_run.h"

namespace pb {

namespace {

constexpr size_t kSortFileOption = 3;  // position 4 of the prefixed options

// Positions count from 1. A profile that is too short is first extended with blanks: position 5 in
// a profile of 3 bytes makes it 5 long and writes index 4.
void SetProfileByte(std::string& profile, int position, char value) {
  if (profile.size() < static_cast<size_t>(position)) profile.resize(position, ' ');
  profile[static_cast<size_t>(position - 1)] = value;
}

}  // namespace

bool IsMidMonthRun(const ProgramContext& ctx) {
  return ProfileByte(ctx.block.profile, kMonthEndModePosition) == kMidMonthMode;
}

// Closes the open files before the copy program takes over. The run mode set here is what
// ProgramMain tests to recognise its second pass, and nextProgram replaces the caller's name that
// ProgramMain had put there.
void WriteMonthEndCopyList(ProgramContext& ctx) {
  ctx.openFiles.CloseAll(ctx.block);
  InstalledModules modules;
  modules.receivables = ctx.block.receivablesInstalled != 0;
  modules.ledgerInterface = ctx.block.ledgerInterfaceInstalled != 0;
  WriteCopyList(ctx.block.dataPath, ctx.profile.operatorCode, CopyListWriter::kMonthEnd, modules,
                ctx.env.dataFileMode);
  ctx.block.nextProgram = kMonthEndProgram;
  ctx.block.runMode = kMonthEndCopyRunMode;
}

Ktclose::Ktclose() : Program(ExitChainKind::kMonthEnd) {}
Ktclose::~Ktclose() = default;

void Ktclose::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  midMonth_ = IsMidMonthRun(ctx);
  block.nextProgram = block.callerProgram;
  block.programTitle = midMonth_ ? kMidMonthTitle : kEndOfMonthTitle;

  if (block.runMode != kMonthEndCopyRunMode) {
    ShowMonthEndStep(ctx, midMonth_
                              ? "Creating working copies of files for mid-month processing."
                              : "Creating working copies of files for end of month processing.");
    WriteMonthEndCopyList(ctx);
    // ChainToProgram has to leave this method, because everything below belongs to the second pass
    // and needs the working copies.
    ctx.ChainToProgram(kCopyProgramName);
  }

  secondPass_ = true;
  std::string options = block.reportOptions;
  if (!options.empty() && options[0] == kOptionsHandedBack) options.erase(0, 1);
  if (!midMonth_) {
    // The prefix moves each option up by one place, so the third option is found at index 3. The
    // string is lengthened before that index is read: "YY" becomes "EYY" and then "EYY " with a
    // blank, and a batch run turns it into "EYYN".
    options.insert(0, 1, 'E');
    if (options.size() <= kSortFileOption) options.resize(kSortFileOption + 1, ' ');
    if (block.batchMode != 0 || options[kSortFileOption] == 'N') {
      options[kSortFileOption] = 'N';
      DeleteDosFile(block.dataPath + "SORTKEY." + ctx.profile.operatorCode);
    }
  } else {
    options.insert(0, 1, 'M');
  }
  block.reportOptions = options;

  // The run refers to the data context, so the context must exist first.
  data_ = std::make_unique<DataContext>(ctx);
  run_ = std::make_unique<MonthEndRun>(ctx, *data_);
  run_->options = options;
  run_->endOfMonth = !midMonth_;
  run_->abort = false;
  RunMonthEndPass(ctx);

  block.runMode = kFollowUpRunMode;
  // An abandoned run returns to the caller and skips the follow-up program.
  if (run_->abort) {
    if (midMonth_) SetProfileByte(block.profile, kMonthEndModePosition, kAbandonedMidMonth);
    ctx.ChainToProgram(block.callerProgram);
  }
  ctx.ChainToProgram(kMonthEndFollowUp);
}

// SetUpPeriods comes before report.Start, which takes its own copy of the period text. Start opens
// no file.
void Ktclose::RunMonthEndPass(ProgramContext& ctx) {
  MonthEndRun& run = *run_;
  ShowMonthEndStep(ctx, "Initializing");
  OpenMonthEndFiles(run, files_);
  SetUpPeriods(run);
  run.report.Start(ctx, run.periodText);
  ProcessMasterFile(run);
  CloseMonthEndFiles(run, files_);
}

void Ktclose::CloseAllFiles(ProgramContext& ctx) {
  // run_ is still null during the first pass.
  if (run_) CloseMonthEndFiles(*run_, files_);
  ctx.openFiles.CloseAll(ctx.block);
}

// Does nothing in the first pass, which has only asked for copies. midMonth_ is used instead of a
// new IsMidMonthRun call, because the mark overwrites the very profile byte that function reads.
void Ktclose::MarkRunAbandoned(ProgramContext& ctx) {
  if (!secondPass_) return;
  if (run_) run_->abort = true;
  if (midMonth_) SetProfileByte(ctx.block.profile, kMonthEndModePosition, kAbandonedMidMonth);
}

}  // namespace pb
