// The review report frame: start, options, files, the job loop, the end of
// the run, the hand-over and the restart after a printer fault.
#include "review/review_frame.h"

#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "frame/file_handles.h"
#include "frame/option_string.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"
#include "review/review_restart.h"

namespace pb {

namespace {

// Carries a review report from its options to the choice of the next program. ProgramMain parses
// the options before any file is opened, because they decide which files are needed, then
// RunJobReview walks JOB and sends each selected job through ReviewJob to the derived program's
// hooks. The steps share the record buffers and the one call block in data_, so each sets
// operation and key number anew before a read. The walk ends through moreJobs_ (range or file
// exhausted) or keepGoing_ (run stopped). After a printer fault, OnRunTimeError closes the files
// and leaves a restart record in the handover block for the next start.
constexpr int kHandleCount = 40;
constexpr int kStatusRow = 13;
constexpr int kEstimatingPosition = 165;

// The files the frame opens, in the order it opens them.
constexpr DataFileId kReviewFiles[] = {
    DataFileId::kCharge,  DataFileId::kJob, DataFileId::kClient,      DataFileId::kBillingCategory,
    DataFileId::kControl, DataFileId::kTax, DataFileId::kApprovedJob, DataFileId::kJobEstimate,
};

// The options padded with blanks to at least `length` characters.
std::string& PaddedOptions(HandoverBlock& block, size_t length) {
  // Grows the string but never cuts it, so options beyond `length` survive. The caller's replace
  // needs this, since it throws when its start lies past the end of the string.
  if (block.reportOptions.size() < length) block.reportOptions.resize(length, ' ');
  return block.reportOptions;
}

}  // namespace

std::string ReviewReportDate(const std::tm& now) {
  static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  // Folds the month into 0 to 11 even when tm_mon is out of range (-1 gives 11), which keeps the
  // offset inside kMonths. March, tm_mon 2, reads three letters from offset 6: "MAR".
  const int month = ((now.tm_mon % 12) + 12) % 12;
  return TwoDigits(now.tm_mday) + std::string(kMonths + 3 * month, 3) + TwoDigits(now.tm_year) +
         " ";
}

std::string ReviewReportTime(const std::tm& now) {
  return TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min);
}

ReviewReport::ReviewReport(ReviewKind kind, std::string programName, std::string programTitle)
    : Program(ExitChainKind::kReportProgram),
      kind_(kind),
      programName_(std::move(programName)),
      programTitle_(std::move(programTitle)) {}

ReviewReport::~ReviewReport() = default;

void ReviewReport::ProgramMain(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  // The caller is the default successor; ChooseNextProgram replaces it only when the run goes back
  // to KVOROPTS or on to the viewer.
  block.nextProgram = block.callerProgram;
  block.programTitle = programTitle_;
  if (kind_ == ReviewKind::kWorksheet) block.programName = programName_;
  DrawProgramScreen(ctx);
  // Needed before RunJobReview, because OpenReviewFiles leaves the estimate file closed when this
  // is false.
  estimatingInstalled_ = ProfileByte(block.profile, kEstimatingPosition) == '1';
  block.runMode = "2";
  // data_ comes first because rows_ is built on it.
  data_ = std::make_unique<DataContext>(ctx);
  rows_ = std::make_unique<JobRowMerge>(*data_);
  ParseOptions(ctx);
  RunJobReview(ctx);
  ctx.ChainToProgram(ChooseNextProgram(ctx));
}

void ReviewReport::ParseOptions(ProgramContext& ctx) {
  // Must run before the next two calls. In a restarted run the option string holds the interrupted
  // job where the range start belongs, and this call puts the operator's own start back for both
  // of them to read.
  restart_ = TakeReviewRestart(kind_, ctx.block);
  rangeStart_ = ReviewRangeStart(kind_, ctx.block.reportOptions);
  options_ = ParseReviewOptions(kind_, ctx.block.reportOptions, ctx.block.menuChoice,
                                ctx.profile.dateOrder);
  // A restarted run goes on with the operator's range from the interrupted
  // job: it hands back to KVOROPTS like a run with a range.
  if (restart_) options_.noRangesGiven = false;
  optionsParsed_ = true;
}

void ReviewReport::PrintLine(ProgramContext& ctx, const std::string& text) {
  pb::PrintLine(ctx, run, text);
}

void ReviewReport::PrintText(ProgramContext& ctx, const std::string& text) {
  pb::PrintText(ctx, run, text);
}

void ReviewReport::OpenFile(DataFileId id) {
  data_->call.operation = kOpen;
  data_->call.keyNumber = 0;
  CallDataFile(*data_, id);
}

void ReviewReport::OpenReviewFiles(ProgramContext& ctx) {
  if (SetFileHandleCount(ctx, kHandleCount) != 0) throw RunTimeError(kHandleTableFailed);
  run.stopFlag = 0;
  run.terminated = kFalse;
  for (DataFileId id : kReviewFiles) {
    // The approval file serves only to leave approved jobs out, so SelectJob looks into it under
    // the same condition that opens it here.
    if (id == DataFileId::kApprovedJob && options_.includeApprovedJobs) continue;
    if (id == DataFileId::kJobEstimate && !estimatingInstalled_) continue;
    OpenFile(id);
  }
  LoadPrinterCodes(ctx, run);
}

void ReviewReport::StopRun() {
  run.terminated = kTrue;
  keepGoing_ = false;
}

void ReviewReport::RunJobReview(ProgramContext& ctx) {
  OpenReviewFiles(ctx);
  const bool lastOpenFailed = data_->call.status != kStatusDone;
  AfterFilesOpened(ctx);
  OpenPrintOutput(ctx, run, options_.toScreen);
  // A file that would not open stops the run as the operator's Esc would.
  if (lastOpenFailed) {
    // terminated is set here as well as the stop flag, because StopRun is reached only after a job
    // has been read. With JOB unreadable or empty, FinishReport still prints the terminated line.
    run.stopFlag = 1;
    run.terminated = kTrue;
  }
  SetUpReportFormats(ctx);
  data_->call.operation = kReadFirst;
  data_->call.keyNumber = 0;
  CallDataFile(*data_, DataFileId::kControl);
  ShowPrintPrompt(ctx);

  keepGoing_ = moreJobs_ = true;
  Record& job = data_->buffer(DataFileId::kJob);
  job.Blank();
  // A restarted run reads on from the interrupted job in either order; the
  // range bounds stay the run's own.
  job.Set(job::clientCode, restart_ ? restart_->client : options_.clientFrom);
  job.Set(job::jobNumber, restart_ ? restart_->job : options_.jobFrom);
  job.Set(job::accountExecutiveCode, restart_ ? restart_->accountExecutive : options_.aeFrom);
  bool selected = false;
  ReadJobRecord(kReadFromKey);
  if (data_->call.status == kStatusDone) {
    selected = SelectJob(ctx);
  } else {
    moreJobs_ = false;
  }
  // SelectJob also returns true when it ends the walk. That does no harm, as this condition is
  // tested before `selected` is used.
  while (moreJobs_ && keepGoing_) {
    ShowJobStatusLine(ctx, kLookingAtJob);
    if (selected) {
      ShowJobStatusLine(ctx, kWorkingOnJob);
      // A client missing from CLIENT reads blank but for its not-found name,
      // not with the fields of the client read before it.
      Record& client = data_->buffer(DataFileId::kClient);
      client.Blank();
      client.Set(client::clientCode, job.View(job::clientCode));
      data_->call.operation = kReadByKey;
      data_->call.keyNumber = 0;
      CallDataFile(*data_, DataFileId::kClient);
      ReviewJob(ctx);
    }
    ReadJobRecord(kReadNext);
    if (data_->call.status == kStatusDone) {
      selected = SelectJob(ctx);
    } else {
      moreJobs_ = false;
    }
  }
  // The closing lines must be printed first, since CloseAllFiles closes the print output.
  FinishReport(ctx);
  CloseAllFiles(ctx);
}

void ReviewReport::ReadJobRecord(int16_t operation) {
  data_->call.operation = operation;
  data_->call.keyNumber = options_.orderByAE ? 1 : 0;
  CallDataFile(*data_, DataFileId::kJob);
  // An error raised while printing names the output, not JOB.
  data_->call.fileName = run.outputName;
}

void ReviewReport::ShowJobStatusLine(ProgramContext& ctx, const std::string& text) {
  const Record& job = data_->buffer(DataFileId::kJob);
  const std::string message = text + job.Get(job::clientCode) + "-" + job.Get(job::jobNumber) + " ";
  ctx.screen.Write(kStatusRow, 1, kBlankLine, ctx.currentAttribute);
  SetPromptColours(ctx);
  // Centres the message: 35 characters start in column 41 - 17 = 24 and end in column 58.
  ctx.screen.Write(kStatusRow, 41 - static_cast<int>(message.size()) / 2, message,
                   ctx.currentAttribute);
  ctx.screen.cursor().visible = false;
  SetNormalColours(ctx);
}

// Decides whether the job in the JOB buffer is reported, or ends the walk. On true with the walk
// still running, PrepareJobRows has already fetched the job's first row.
bool ReviewReport::SelectJob(ProgramContext& ctx) {
  PollPrintKeys(ctx, run);
  if (run.stopFlag != 0) {
    StopRun();
    return true;
  }
  const Record& job = data_->buffer(DataFileId::kJob);
  const std::string key = job.Get(job::clientCode) + job.Get(job::jobNumber);
  const std::string ae = job.Get(job::accountExecutiveCode);
  // Client/job order delivers ascending keys, so the first one above endKey ends the walk: with
  // endKey "ABCD0100", job "ABCD0101" stops it. In account-executive order the same key may only
  // skip the job, because a later executive can have lower client codes; there aeTo ends the walk
  // instead.
  if (!options_.orderByAE && key > options_.endKey) {
    moreJobs_ = false;
    return true;
  }
  if (options_.orderByAE && ae > options_.aeTo) {
    moreJobs_ = false;
    return true;
  }
  const std::string_view status = job.View(job::jobStatus);
  if (status == "Y" || status == "C") return false;
  if (!options_.includeApprovedJobs && IsJobApproved()) return false;
  // Both ranges apply in either order. The walk's start and end tests cover only the leading key,
  // so the other range has to be checked job by job.
  if (key >= options_.startKey && key <= options_.endKey && options_.aeFrom <= ae &&
      ae <= options_.aeTo) {
    return PrepareJobRows(ctx);
  }
  return false;
}

bool ReviewReport::IsJobApproved() {
  const Record& job = data_->buffer(DataFileId::kJob);
  Record& approval = data_->buffer(DataFileId::kApprovedJob);
  // Tries the job's own number, then a blank one, so an approval stored with a blank job number
  // covers every job of the client. For client ABCD, job 0012, the keys are "ABCD0012" and "ABCD"
  // plus four blanks.
  for (const std::string& jobNumber : {job.Get(job::jobNumber), std::string(4, ' ')}) {
    approval.Set(approved_job::clientCode, job.View(job::clientCode));
    approval.Set(approved_job::jobNumber, jobNumber);
    data_->call.operation = kReadByKey;
    data_->call.keyNumber = 0;
    CallDataFile(*data_, DataFileId::kApprovedJob);
    if (data_->call.status == kStatusDone) return true;
  }
  return false;
}

// Reads one row ahead to learn whether the job has detail. That row stays in the charge buffer
// with jobHasRow_ set, and ReviewJob handles it before asking for another.
bool ReviewReport::PrepareJobRows(ProgramContext& ctx) {
  const Record& job = data_->buffer(DataFileId::kJob);
  rows_->Start(job.View(job::clientCode), job.View(job::jobNumber));
  jobHasRow_ = rows_->Next();
  if (jobHasRow_) jobHasRow_ = IsRowOfJob(ctx);
  return jobHasRow_ || options_.printJobsWithoutDetail;
}

// Tells whether the merged row still belongs to the job in the JOB buffer. It polls the keys
// first, so the operator can stop the run between two rows of a long job; a stop reads as "no more
// rows".
bool ReviewReport::IsRowOfJob(ProgramContext& ctx) {
  PollPrintKeys(ctx, run);
  if (run.stopFlag != 0) {
    StopRun();
    return false;
  }
  const Record& row = data_->buffer(DataFileId::kCharge);
  const Record& job = data_->buffer(DataFileId::kJob);
  return row.View(charge::clientCode) == job.View(job::clientCode) &&
         row.View(charge::jobNumber) == job.View(job::jobNumber);
}

void ReviewReport::ReviewJob(ProgramContext& ctx) {
  const Record& job = data_->buffer(DataFileId::kJob);
  // Kept outside the buffer because FinishJob overwrites the client code there, and
  // WriteRestartJob may need all three after a fault.
  reviewedClient_ = job.Get(job::clientCode);
  reviewedJob_ = job.Get(job::jobNumber);
  reviewedAccountExecutive_ = job.Get(job::accountExecutiveCode);
  PrintPageHeading(ctx);
  FlushJobSections(ctx);
  while (jobHasRow_ && keepGoing_) {
    HandleJobRow(ctx);
    jobHasRow_ = rows_->Next();
    if (jobHasRow_) jobHasRow_ = IsRowOfJob(ctx);
  }
  FinishJob(ctx);
}

void ReviewReport::FinishJob(ProgramContext& ctx) {
  // A stopped job gets no sections or totals, which would be incomplete; FinishReport prints the
  // terminated line instead.
  if (!keepGoing_) return;
  data_->buffer(DataFileId::kJob).Set(job::clientCode, kRangeTop);
  FlushJobSections(ctx);
  // Only after the flush, which prints the totals cleared here.
  ResetJobTotals(ctx);
  PrintText(ctx, run.normalPrintText + run.pageEndText);
}

void ReviewReport::FinishReport(ProgramContext& ctx) {
  if (lastJobKey.empty()) {
    PrintLine(ctx, kEmptyReportLine);
    // No job has set a page number in an empty report, so 1 makes the printer branch below still
    // send the page end.
    page.pageNumber = 1;
  }
  if (run.terminated != kFalse) {
    PrintText(ctx, kTerminatedLine);
    page.pageNumber = 1;
  }
  if (options_.toScreen) {
    PrintLine(ctx, kLastPageLine);
    PrintText(ctx, run.normalPrintText + run.pageEndText);
  } else if (page.pageNumber > 0) {
    PrintText(ctx, run.normalPrintText + run.pageEndText);
  }
}

void ReviewReport::BlankRangesAndHandBack(ProgramContext& ctx) {
  const ReviewOptionPositions& p = PositionsOf(kind_);
  const size_t from = static_cast<size_t>(p.clientFrom - 1);
  // Covers both client codes and both job numbers. For the job summary that is 22 + 4 - 10 = 16
  // characters, positions 10 to 25; the account-executive range in front of them stays.
  const size_t width = static_cast<size_t>(p.jobTo + 4 - p.clientFrom);
  PaddedOptions(ctx.block, from + width).replace(from, width, width, ' ');
  HandBackOptions(ctx.block);
}

std::string ReviewReport::ChooseNextProgram(ProgramContext& ctx) {
  HandoverBlock& block = ctx.block;
  // Abandoned in the exit chain: the run is over.
  if (ctx.trap.passCounter > 0 || !optionsParsed_) {
    ClearSortKeyFile(ctx);
    return block.callerProgram;
  }
  BlankRangesAndHandBack(ctx);
  if (block.batchMode != 0) {
    ClearSortKeyFile(ctx);
    return block.nextProgram;
  }
  // Tested before the range rules, so a stopped run returns to the options program whatever was
  // selected. Its sort key file is not cleared on this path.
  if (run.terminated != kFalse) return kOptionsProgramName;
  if (!options_.toScreen && options_.noRangesGiven) {
    ClearSortKeyFile(ctx);
    return block.callerProgram;
  }
  // Set for the viewer's sake too: the block names KVOROPTS as next program while KVODISPL is the
  // one started.
  block.nextProgram = kOptionsProgramName;
  return options_.toScreen ? kViewerProgramName : kOptionsProgramName;
}

void ReviewReport::CloseAllFiles(ProgramContext& ctx) {
  CloseProgramFiles(ctx);
  // An error can bring control here before ProgramMain has created data_.
  if (data_) {
    for (DataFileId id : kReviewFiles) {
      // Skips the optional files that were not opened and, as the state is zeroed below, the files
      // an earlier call has closed.
      if (data_->file(id).fileState <= 0) continue;
      data_->call.operation = kClose;
      CallDataFile(*data_, id);
      data_->file(id).fileState = 0;
    }
  }
  ClosePrintOutput(ctx, run);
  SetFileHandleCount(ctx, 0);
}

void ReviewReport::WriteRestartJob(ProgramContext& ctx) {
  // Before any job began printing, the run starts again where it started.
  ReviewRestart restart;
  if (!reviewedClient_.empty()) {
    restart = {reviewedAccountExecutive_, reviewedClient_, reviewedJob_};
  } else if (restart_) {
    // TakeReviewRestart removed the record from the block, so a second fault before the first page
    // must write it again.
    restart = *restart_;
  } else {
    return;
  }
  // rangeStart_ is the operator's own start, not the interrupted job, so it survives several
  // restarts in a row.
  WriteReviewRestart(kind_, restart, rangeStart_, ctx.block);
}

void ReviewReport::OnRunTimeError(ProgramContext& ctx, const RunTimeError& error) {
  // Second half of a restart. The pass that handled the fault left retry set and the program's own
  // name in call.fileName; this pass clears the flag and chains to that name.
  if (ctx.trap.retry != kFalse) {
    ctx.trap.retry = kFalse;
    ctx.ChainToProgram(data_ ? data_->call.fileName : programName_);
  }
  if (!IsPrinterFault(error.number())) return;
  SetNormalColours(ctx);
  ctx.screen.Write(kStatusRow, 1, kBlankLine, ctx.currentAttribute);
  ctx.messageText = ctx.block.printerErrorText;
  ShowMessageAndWait(ctx);
  if (ctx.keyText == kEscKey) ctx.ResumeAtLeaveAfterError();
  // Straight to the device: the note is no statement that could be retried.
  if (page.pageNumber > 0 && run.output) {
    run.output->WriteLine("");
    run.output->WriteLine(kPrinterRestartLine);
    run.output->Write(run.pageEndText);
  }
  CloseAllFiles(ctx);
  WriteRestartJob(ctx);
  // Follows CloseAllFiles, whose file calls use the same call block.
  if (data_) data_->call.fileName = programName_;
  ctx.trap.retry = kTrue;
}

}  // namespace pb
