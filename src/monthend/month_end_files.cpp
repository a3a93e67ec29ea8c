// Opening, period set-up and closing of month end's files.
//
// Month end changes no live file. Its results are work files (PBEOMMAS,
// PBEOMJOB, PBGLJRLN, PB2GLNEW, PBTRINTN and the exception report) that the
// follow-up takes over in one step; a run that is stopped anywhere and started
// again builds them anew from the unchanged live files.
#include "monthend/month_end_files.h"

#include "data/data_file_table.h"
#include "data/index_definition.h"
#include "data/numeric_text.h"
#include "data/records/category_control_records.h"
#include "frame/dos_services.h"
#include "frame/file_handles.h"
#include "frame/frame_constants.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "monthend/month_end_periods.h"
#include "platform/files/data_path.h"
#include "platform/files/file_copy.h"
#include "platform/isam/index_copy.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// The files closed at the end, in order (CVIDX last).
constexpr DataFileId kClosedFiles[] = {
    DataFileId::kControl,         DataFileId::kCharge,
    DataFileId::kNextMonthCharge, DataFileId::kMonthEndTransaction,
    DataFileId::kJournalLine,     DataFileId::kLedgerInterface,
    DataFileId::kMonthEndJob,     DataFileId::kBillingCategory,
};

// The work files an abandoned run removes.
constexpr const char* kWorkFiles[] = {"PBEOMMAS", "PB2GLNEW", "PBGLJRLN",
                                      "PBJOBKEY", "PBUNAPCR", "PBTRINTN"};

void CloseIfOpen(MonthEndRun& run, DataFileId id) {
  if (run.data.file(id).fileState > 0) CallMonthEndFile(run, id, kClose);
}

void DeletePair(const MonthEndRun& run, const std::string& name) {
  DeleteDosFile(run.ctx.block.dataPath + name + ".DAT");
  DeleteDosFile(run.ctx.block.dataPath + name + ".IDX");
}

void CopyPart(const std::string& dir, const std::string& from, const std::string& to,
              bool indexPart) {
  const std::string source = ResolveInDirectory(dir, from);
  const std::string target = ResolveInDirectory(dir, to);
  std::string why;
  if (!(indexPart ? CopyIndexPart(source, target, why) : CopyFileAtomically(source, target, why))) {
    throw RunTimeError(kPathFileAccessError, why);
  }
}

// PBTRINTN: a copy of PBTRINT that the run adds its time-history records to,
// or a new file when there is no PBTRINT yet.
void OpenTransactionCopy(MonthEndRun& run) {
  const std::string& dir = run.ctx.block.dataPath;
  DeletePair(run, "PBTRINTN");
  if (FileExists(dir + "PBTRINT.IDX") == kDosFileNotFound) {
    BuildIndexDefinition(run.data, "PBTRINT");
    CallMonthEndFile(run, DataFileId::kMonthEndTransaction, kCreateFile);
    return;
  }
  if (FileExists(dir + "PBTRINT.DAT") != kDosFileNotFound) {
    CopyPart(dir, "PBTRINT.DAT", "PBTRINTN.DAT", false);
  }
  CopyPart(dir, "PBTRINT.IDX", "PBTRINTN.IDX", true);
  CallMonthEndFile(run, DataFileId::kMonthEndTransaction, kOpen);
}

}  // namespace

int16_t CallMonthEndFile(MonthEndRun& run, DataFileId id, int16_t operation) {
  run.data.call.operation = operation;
  run.data.call.keyNumber = 0;
  CallDataFile(run.data, id);
  return run.data.call.status;
}

bool EscapePressed(ProgramContext& ctx) {
  const std::optional<std::string> key = ctx.env.keyboard->Poll();
  return key && *key == kEscKey;
}

std::string ExceptionReportPath(const ProgramContext& ctx) {
  return ctx.block.dataPath + "PBEMX" + ctx.profile.operatorCode + ".RPT";
}

bool FeedsTimeHistory(const MonthEndRun& run) {
  return run.endOfMonth && run.ctx.block.timeHistoryInstalled != 0;
}

void OpenMonthEndFiles(MonthEndRun& run, MonthEndFileState& state) {
  ProgramContext& ctx = run.ctx;
  state.filesOpen = true;
  state.handleTableEnlarged = SetFileHandleCount(ctx, 40) == 0;
  CallMonthEndFile(run, DataFileId::kIndexDictionary, kOpen);
  CallMonthEndFile(run, DataFileId::kControl, kOpen);
  CallMonthEndFile(run, DataFileId::kCharge, kOpen);
  run.masterRecordCount = run.data.call.recordCount;

  BuildIndexDefinition(run.data, "PBMASTER");
  CallMonthEndFile(run, DataFileId::kNextMonthCharge, kCreateFile);
  run.nextMasterRecord = 1;

  if (FeedsTimeHistory(run)) OpenTransactionCopy(run);

  CallMonthEndFile(run, DataFileId::kJournalLine, kOpen);
  run.journalRecordCount = run.data.call.recordCount;
  CallMonthEndFile(run, DataFileId::kLedgerInterface, kOpen);
  CallMonthEndFile(run, DataFileId::kMonthEndJob, kOpen);
  CallMonthEndFile(run, DataFileId::kBillingCategory, kOpen);

  ctx.workNumber = 1;
  ReserveFileNumber(ctx);
  const int number = ctx.workNumber;
  MonthEndExceptionReport* report = &run.report;
  ctx.openFiles.Add(number, [report] { report->Close(); });
  // A report still here belongs to a run that was never taken over (the
  // follow-up moves it away): its lines are not this run's.
  DeleteDosFile(ExceptionReportPath(ctx));
  run.report.Open(ExceptionReportPath(ctx), ctx.env.dataFileMode);
  state.reportFileNumber = number;
}

void SetUpPeriods(MonthEndRun& run) {
  CallMonthEndFile(run, DataFileId::kControl, kReadFirst);
  const Record& control = run.data.buffer(DataFileId::kControl);
  const std::string year = control.Get(control::currentYear);
  run.currentMonth = control.Get(control::currentMonth);
  run.currentYear = year.substr(2, 2);
  run.currentPeriod = run.currentYear + run.currentMonth;
  run.periodText = run.currentMonth + "-" + year;
  run.retentionMonths = static_cast<int>(NumericValue(control.View(control::retentionMonths)));
  run.deletionCutoff =
      SubtractMonths(run.ctx.startDate.year + run.ctx.startDate.month, run.retentionMonths);
  run.closingCutoff = SubtractMonths(run.currentPeriod, run.retentionMonths);
}

void CloseMonthEndFiles(MonthEndRun& run, MonthEndFileState& state) {
  if (!state.filesOpen) return;
  for (DataFileId id : kClosedFiles) CloseIfOpen(run, id);
  state.filesOpen = false;

  const std::string reportPath = ExceptionReportPath(run.ctx);
  if (run.report.isOpen()) {
    run.report.Finish();
  }
  if (state.reportFileNumber > 0) {
    run.ctx.openFiles.Remove(state.reportFileNumber);
    run.ctx.block.fileNumberInUse[static_cast<size_t>(state.reportFileNumber)] = 0;
    state.reportFileNumber = 0;
  }

  if (run.abort) {
    DeleteDosFile(reportPath);
    for (const char* name : kWorkFiles) DeletePair(run, name);
  }

  CloseIfOpen(run, DataFileId::kIndexDictionary);
  if (state.handleTableEnlarged) SetFileHandleCount(run.ctx, 0);
  state.handleTableEnlarged = false;
}

}  // namespace pb
