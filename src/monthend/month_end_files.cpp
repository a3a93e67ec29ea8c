// Opening, period set-up and closing of month end's files.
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

namespace pb {

namespace {

// The files closed at the end, in order (CVIDX last).
constexpr DataFileId kClosedFiles[] = {
    DataFileId::kControl,         DataFileId::kCharge,
    DataFileId::kNextMonthCharge, DataFileId::kTransactionInterface,
    DataFileId::kJournalLine,     DataFileId::kLedgerInterface,
    DataFileId::kMonthEndJob,     DataFileId::kBillingCategory,
};

// The work files an abandoned run removes.
constexpr const char* kWorkFiles[] = {"PBEOMMAS", "PB2GLNEW", "PBGLJRLN", "PBJOBKEY", "PBUNAPCR"};

void CloseIfOpen(MonthEndRun& run, DataFileId id) {
  if (run.data.file(id).fileState > 0) CallMonthEndFile(run, id, kClose);
}

void DeletePair(const MonthEndRun& run, const std::string& name) {
  DeleteDosFile(run.ctx.block.dataPath + name + ".DAT");
  DeleteDosFile(run.ctx.block.dataPath + name + ".IDX");
}

// The run's time-history records, added only when the run ended well.
void AddTimeTransactions(MonthEndRun& run) {
  Record& buffer = run.data.buffer(DataFileId::kTransactionInterface);
  for (const std::string& record : run.timeTransactions) {
    buffer.Assign(record);
    CallMonthEndFile(run, DataFileId::kTransactionInterface, kAddRecord);
  }
  run.timeTransactions.clear();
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

  if (FeedsTimeHistory(run)) {
    if (FileExists(ctx.block.dataPath + "PBTRINT.IDX") == kDosFileNotFound) {
      BuildIndexDefinition(run.data, "PBTRINT");
      state.transactionFileCreated = true;
      CallMonthEndFile(run, DataFileId::kTransactionInterface, kCreateFile);
    } else {
      CallMonthEndFile(run, DataFileId::kTransactionInterface, kOpen);
    }
  }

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
  if (!run.abort && run.data.file(DataFileId::kTransactionInterface).fileState > 0) {
    AddTimeTransactions(run);
  }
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
    if (state.transactionFileCreated) DeletePair(run, "PBTRINT");
  }

  CloseIfOpen(run, DataFileId::kIndexDictionary);
  if (state.handleTableEnlarged) SetFileHandleCount(run.ctx, 0);
  state.handleTableEnlarged = false;
}

}  // namespace pb
