// Layout tables of month end's own files.
#include "data/records/month_end_records.h"

namespace pb {

// Lays out the journal, ledger interface, transaction interface and unapplied cash records of
// month end. Each table is built on the first call and shared by later callers. The field lists
// run without gaps up to the record length, so a field that changes its width moves the start of
// those after it.
const RecordLayout& JournalLineLayout() {
  using namespace journal_line;
  static const RecordLayout layout =
      PlainLayout("JournalLineRecord", "PBGLJRLN", kJournalLineRecordLength,
                  {ledgerAccount, periodYear, periodMonth, clientCode, jobNumber, reference,
                   firstAmount, accruedAmount, reversalAmount});
  return layout;
}

// The first 11 bytes (account, year, month) are placed as in the journal line; the two amounts
// follow at 12 and 24 and end at byte 35.
const RecordLayout& LedgerInterfaceLayout() {
  using namespace ledger_interface;
  static const RecordLayout layout =
      PlainLayout("LedgerInterfaceRecord", "PB2GLNEW", kLedgerInterfaceRecordLength,
                  {ledgerAccount, periodYear, periodMonth, firstAmount, secondAmount});
  return layout;
}

const RecordLayout& TransactionInterfaceLayout() {
  using namespace transaction_interface;
  // `reserved41` is listed although it stays blank, so that the fields reach byte 48 and not just
  // 40.
  static const RecordLayout layout =
      PlainLayout("TransactionInterfaceRecord", "PBTRINT", kTransactionInterfaceRecordLength,
                  {clientCode, jobNumber, billingCategory, employeeCode, hours, status, costAmount,
                   billingAmount, processedFlag, reserved41});
  return layout;
}

const RecordLayout& UnappliedCashLayout() {
  using namespace unapplied_cash;
  // The reserved fields still account for the full 87 bytes, each named after its starting byte.
  static const RecordLayout layout = PlainLayout(
      "UnappliedCashRecord", "PBUNAPCR", kUnappliedCashRecordLength,
      {reserved1, reserved5, reserved7, reserved9, reserved11, reserved13, reserved15, reserved26,
       reserved31, reserved36, reserved80, reserved83, reserved86, reserved87});
  return layout;
}

}  // namespace pb
