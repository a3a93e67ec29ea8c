// Accrual table entries into journal lines and ledger-interface records.
#include "monthend/journal_posting.h"

#include "data/data_file_table.h"
#include "data/numeric_text.h"
#include "data/records/month_end_records.h"
#include "frame/decimal_text.h"
#include "frame/program_context.h"
#include "frame/screen_services.h"
#include "frame/string_helpers.h"
#include "monthend/month_end_periods.h"

namespace pb {

namespace {

constexpr int kMergeRow = 19;

// The text is padded to 79 characters, so a shorter message wipes out a longer one and an empty
// text clears the row.
void ShowMergeRow(ProgramContext& ctx, const std::string& text) {
  SetMessageColours(ctx);
  ctx.screen.Write(kMergeRow, 1, Fitted(text, 79), ctx.currentAttribute);
  SetNormalColours(ctx);
}

}  // namespace

// For example, "12.50" in width 8 gets three blanks in front, while "1234567" in width 5 becomes
// "34567".
std::string RightAligned(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

void AddAccrual(MonthEndRun& run, std::string_view account, std::string_view amount) {
  if (run.table.Add(account, amount)) MergeAccruals(run);
}

// The two postings cancel out. If the first one fills the table, the merge falls between them and
// the second starts the emptied table; the totals still agree, because a merge adds to the lines
// already kept.
void AddAccrualPair(MonthEndRun& run, std::string_view first, std::string_view second,
                    std::string_view amount) {
  AddAccrual(run, first, amount);
  AddAccrual(run, second, CalculateDecimalString(amount, "-1.0", DecimalOperation::kMultiply, 2));
}

// Entries hold only an account and an amount; client and job come from the batch fields when the
// lines are posted. The merge must therefore run before those fields move on to another job.
void MergeAccruals(MonthEndRun& run) {
  ShowMergeRow(run.ctx, "Merging " + run.batchClientCode + "-" + run.batchJobNumber + "  accruals");
  run.table.Merge([&](const std::string& account, const std::string& amount) {
    PostAccrual(run, account, amount);
  });
  ShowMergeRow(run.ctx, "");
}

// At end of month an accrual of 150.00 for period 03-1991 puts 150.00 into accruedAmount of that
// period and 150.00 into reversalAmount of 04-1991. The sign is not changed; the column tells the
// direction. A mid-month run posts no reversal.
void PostAccrual(MonthEndRun& run, const std::string& account, const std::string& amount) {
  PostJournalLine(run, account, run.currentYear, run.currentMonth, amount,
                  PostingDirection::kAccrual, 1);
  if (!run.endOfMonth) return;
  const YearMonth following = FollowingPeriod(run.currentYear, run.currentMonth);
  PostJournalLine(run, account, following.year, following.month, amount,
                  PostingDirection::kReversal, 0);
}

void PostJournalLine(MonthEndRun& run, const std::string& account, const std::string& year,
                     const std::string& month, const std::string& amount,
                     PostingDirection direction, int signFlag) {
  // Leaves before the shared record buffer is touched, so a zero amount creates no line.
  if (NumericValue(amount) == 0) return;
  Record& line = run.data.buffer(DataFileId::kJournalLine);
  auto setKey = [&] {
    line.Set(journal_line::ledgerAccount, account);
    line.Set(journal_line::periodYear, year);
    line.Set(journal_line::periodMonth, month);
    line.Set(journal_line::clientCode, run.batchClientCode);
    line.Set(journal_line::jobNumber, run.batchJobNumber);
    line.Set(journal_line::reference, kAccrualReference);
  };
  setKey();
  const Field field = direction == PostingDirection::kAccrual ? journal_line::accruedAmount
                                                              : journal_line::reversalAmount;
  if (!run.journalLines.Find(run)) {
    // Blanking also wipes the key, which is why it is set a second time. All three amounts start
    // as zero texts, so that a later posting to either column has a number to add to.
    line.Blank();
    setKey();
    line.Set(journal_line::firstAmount, kZeroAmountText);
    line.Set(journal_line::accruedAmount, kZeroAmountText);
    line.Set(journal_line::reversalAmount, kZeroAmountText);
    line.Set(field, amount);
  } else {
    line.Set(field, CalculateDecimalString(line.View(field), amount, DecimalOperation::kAdd, 2));
  }
  run.journalLines.Keep(run);
  // Passes on the single amount, not the new total of the line, because the interface record keeps
  // its own sums.
  PostLedgerInterfaceLine(run, account, year, month, amount, signFlag);
}

// The key is account and period without client or job, so the postings of different jobs add up in
// one record.
void PostLedgerInterfaceLine(MonthEndRun& run, const std::string& account, const std::string& year,
                             const std::string& month, std::string amount, int signFlag) {
  if (IsModuleMissing(run.data, DataFileSpecFor(DataFileId::kLedgerInterface).module)) return;
  if (NumericValue(amount) == 0) return;
  // Turns a negative amount into its magnitude in the other column. An accrual of "-25.00" arrives
  // with signFlag 1, becomes "25.00" with signFlag 0 and goes into firstAmount; its reversal
  // arrives with 0 and goes into secondAmount.
  if (const size_t minus = amount.find('-'); minus != std::string::npos) {
    signFlag = signFlag == 0 ? 1 : 0;
    amount.erase(0, minus + 1);
  }
  Record& gl = run.data.buffer(DataFileId::kLedgerInterface);
  gl.Set(ledger_interface::ledgerAccount, account);
  gl.Set(ledger_interface::periodYear, year);
  gl.Set(ledger_interface::periodMonth, month);
  const Field field =
      signFlag == 1 ? ledger_interface::secondAmount : ledger_interface::firstAmount;
  const size_t width = static_cast<size_t>(field.width);
  if (!run.ledgerInterface.Find(run)) {
    gl.Set(ledger_interface::ledgerAccount, account);
    gl.Set(ledger_interface::periodYear, year);
    gl.Set(ledger_interface::periodMonth, month);
    gl.Set(ledger_interface::firstAmount, kZeroAmountText);
    gl.Set(ledger_interface::secondAmount, kZeroAmountText);
    // Table amounts are padded on the right; without the trim those blanks would count as text and
    // keep the digits away from the right edge.
    gl.Set(field, RightAligned(TrimTrailingBlanks(amount), width));
  } else {
    gl.Set(field,
           RightAligned(CalculateDecimalString(gl.View(field), amount, DecimalOperation::kAdd, 2),
                        width));
  }
  run.ledgerInterface.Keep(run);
}

}  // namespace pb
