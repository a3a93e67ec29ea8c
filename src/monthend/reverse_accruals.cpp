// ReversePriorAccruals: the current period's accrual lines of PBGLJRLN that
// still carry an accrued amount have it moved into their reversal amount and
// posted reversed to the ledger interface; current-period lines that carry
// nothing are removed.
//
// The scan starts at the first line of the current period (the journal's key
// begins with the period) and ends at the first line of another period. A
// line is removed only when its first, accrued and reversal amounts are all
// zero, so an accrued amount that another program wrote is never lost.
#include <algorithm>

#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/month_end_records.h"
#include "frame/decimal_text.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "monthend/journal_posting.h"
#include "monthend/month_end_passes.h"

namespace pb {

namespace {

constexpr int kProgressThreshold = 10;

}  // namespace

void ReversePriorAccruals(MonthEndRun& run) {
  ShowMonthEndStep(run.ctx, "Reversing previous accruals");
  const bool counted = run.journalRecordCount > kProgressThreshold;
  if (counted) {
    run.progress.total = static_cast<int16_t>(std::min<int32_t>(run.journalRecordCount, 32767));
    StartProgressDisplay(run.ctx, run.progress);
  }
  Record& line = run.data.buffer(DataFileId::kJournalLine);
  line.Assign(std::string(static_cast<size_t>(kJournalLineRecordLength), '\0'));
  line.Set(journal_line::periodYear, run.currentYear);
  line.Set(journal_line::periodMonth, run.currentMonth);
  // From the current period's key, not the first line: lines of earlier periods sort first and
  // would end the scan before it reached the period.
  int16_t status = CallMonthEndFile(run, DataFileId::kJournalLine, kReadFromKey);
  while (status == kStatusDone && line.View(journal_line::periodYear) == run.currentYear &&
         line.View(journal_line::periodMonth) == run.currentMonth) {
    if (counted) CountProgress(run.ctx, run.progress);
    const std::string copy = line.bytes();
    const std::string accrued = line.Get(journal_line::accruedAmount);
    if (line.View(journal_line::reference) == kAccrualReference && NumericValue(accrued) != 0) {
      PostLedgerInterfaceLine(run, line.Get(journal_line::ledgerAccount),
                              line.Get(journal_line::periodYear),
                              line.Get(journal_line::periodMonth), accrued, 0);
      line.Set(journal_line::reversalAmount,
               CalculateDecimalString(line.View(journal_line::reversalAmount), accrued,
                                      DecimalOperation::kAdd, 2));
      line.Set(journal_line::accruedAmount, kZeroAmountText);
      CallMonthEndFile(run, DataFileId::kJournalLine, kRewriteRecord);
      line.Assign(copy);
      status = CallMonthEndFile(run, DataFileId::kJournalLine, kReadFromKey);
    } else if (NumericValue(line.View(journal_line::firstAmount)) == 0 &&
               NumericValue(line.View(journal_line::reversalAmount)) == 0 &&
               NumericValue(accrued) == 0) {
      CallMonthEndFile(run, DataFileId::kJournalLine, kDeleteRecord);
      line.Assign(copy);
      status = CallMonthEndFile(run, DataFileId::kJournalLine, kReadFromKey);
    } else {
      status = CallMonthEndFile(run, DataFileId::kJournalLine, kReadNext);
    }
    if (EscapePressed(run.ctx)) {
      run.abort = true;
      return;
    }
  }
}

}  // namespace pb
