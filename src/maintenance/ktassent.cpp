// ApproveJobs, KTASSENT's main routine: the mode, the update form, the four
// files, the first client's job list and its window, and the hand-over to the
// caller; and the files' opening and closing that the exit chain uses too.
#include "maintenance/ktassent.h"

#include "data/data_file_table.h"
#include "data/file_manager_call.h"
#include "frame/program_context.h"
#include "frame/run_time_services.h"
#include "frame/screen_services.h"

namespace pb {

namespace {

const std::string kBuildingMessage = "* Building selection window *";
const std::string kNoOpenJobs = "There are no open jobs.";
const std::string kNoOpenJobsToApprove = "There are no open jobs to approve.";
const std::string kPressEsc = "  Press <Esc>.";

// The four files, in the order they are opened.
constexpr DataFileId kApprovalFiles[] = {DataFileId::kJob, DataFileId::kClient,
                                         DataFileId::kApprovedJob, DataFileId::kCharge};
constexpr DataFileId kClosingOrder[] = {DataFileId::kJob, DataFileId::kClient, DataFileId::kCharge,
                                        DataFileId::kApprovedJob};

}  // namespace

void Ktassent::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  ctx_ = &ctx;
  data_ = std::make_unique<DataContext>(ctx);
  // The file manager's start-up call comes before any file is opened.
  data_->call.operation = kStartUp;
  CallFileManager(data_->manager(), data_->call, data_->lastSearchKey);

  updateMode_ = block.runMode == std::string(1, kUpdateRunMode);
  engine_ = std::make_unique<FormEngine>(ctx, *data_, JobUpdateForm(), *this);
  engine_->LoadFormDefinition();
  engine_->RunFieldEditor();  // the first call only makes the editor ready
  block.programTitle = updateMode_ ? kUpdateTitle : kApproveTitle;

  list_ = JobList();
  approvalFilesOpen_ = false;
  pendingAction_ = 0;
  block.programName = kApprovalProgram;
  block.nextProgram = block.callerProgram;

  DrawProgramScreen(ctx);
  OpenApprovalFiles();
  data_->buffer(DataFileId::kJob).Blank();
  clientFilter_.clear();
  BuildJobList();
  if (list_.jobListCount > 0) {
    ShowJobWindow();
  } else {
    ShowNoOpenJobs();
  }

  CloseApprovalFiles();
  DrawProgramScreen(ctx);
  SetNormalColours(ctx);
  ctx.screen.cursor().visible = false;
  ctx.screen.Write(10, 1, kLoadingNextMessage, ctx.currentAttribute);
  ctx.ChainToProgram(block.callerProgram);
}

void Ktassent::CloseAllFiles(ProgramContext& /*ctx*/) {
  CloseApprovalFiles();
}

void Ktassent::Call(DataFileId id, int16_t operation) {
  data_->call.operation = operation;
  data_->call.keyNumber = 0;
  CallDataFile(*data_, id);
}

void Ktassent::OpenApprovalFiles() {
  for (DataFileId id : kApprovalFiles) Call(id, kOpen);
  approvalFilesOpen_ = true;
  if (engine_) engine_->statusWord = kProceed;
}

void Ktassent::CloseApprovalFiles() {
  if (!data_) return;  // the error came before anything was opened
  if (engine_) engine_->CloseHelpFile();
  for (DataFileId id : kClosingOrder) Call(id, kClose);
  if (engine_) engine_->statusWord = kProceed;
  approvalFilesOpen_ = false;
}

void Ktassent::ShowBuildingMessage() {
  ProgramContext& ctx = *ctx_;
  ClearRow(25);
  SetPromptColours(ctx);
  DisplayMessage(ctx, 25, kBuildingMessage);
  SetNormalColours(ctx);
}

void Ktassent::ShowNoOpenJobs() {
  ProgramContext& ctx = *ctx_;
  DrawProgramScreen(ctx);
  SetMessageColours(ctx);
  DisplayMessage(ctx, 25, (updateMode_ ? kNoOpenJobs : kNoOpenJobsToApprove) + kPressEsc);
  ctx.env.sound->Beep();
  WaitForEnterOrEscape(ctx);
  SetNormalColours(ctx);
}

void Ktassent::ClearRow(int row, int width) {
  ProgramContext& ctx = *ctx_;
  SetNormalColours(ctx);
  ctx.screen.Write(row, 1, std::string(static_cast<size_t>(width), ' '), ctx.currentAttribute);
}

void Ktassent::CallMainFile(FormEngine& /*engine*/) {
  data_->call.status = kStatusDone;
}

}  // namespace pb
