// Month end's own files: JournalLineRecord (PBGLJRLN, 60 bytes),
// LedgerInterfaceRecord (PB2GLNEW, 35), TransactionInterfaceRecord (PBTRINT,
// 48; month end fills the first 40) and UnappliedCashRecord (PBUNAPCR, 87).
// The next month's master PBEOMMAS has the charge layout (charge_record.h),
// the job copy PBEOMJOB the 291-byte job view (client_job_records.h).
#pragma once

#include <string_view>

#include "data/record.h"
#include "data/record_field.h"
#include "data/record_layout.h"

namespace pb {

// `AccrualReference`: the reference of the journal lines that month end writes.
inline constexpr std::string_view kAccrualReference = "\xFF\xFF\xFF\xFF\xFF";
// `firstAmount` of the journal lines that month end creates.
inline constexpr std::string_view kNewJournalFirstAmount = "        0.00";

namespace journal_line {
PB_FIELD(ledgerAccount, 1, 7);
PB_FIELD(periodYear, 8, 2);
PB_FIELD(periodMonth, 10, 2);
PB_FIELD(clientCode, 12, 4);
PB_FIELD(jobNumber, 16, 4);
PB_FIELD(reference, 20, 5);
PB_FIELD(firstAmount, 25, 12);
PB_FIELD(accruedAmount, 37, 12);
PB_FIELD(reversalAmount, 49, 12);
}  // namespace journal_line

namespace ledger_interface {
PB_FIELD(ledgerAccount, 1, 7);
PB_FIELD(periodYear, 8, 2);
PB_FIELD(periodMonth, 10, 2);
PB_FIELD(firstAmount, 12, 12);   // right-aligned, never negative
PB_FIELD(secondAmount, 24, 12);  // right-aligned, never negative
}  // namespace ledger_interface

namespace transaction_interface {
PB_FIELD(clientCode, 1, 4);
PB_FIELD(jobNumber, 5, 4);
PB_FIELD(billingCategory, 9, 3);
PB_FIELD(employeeCode, 12, 3);
PB_FIELD(hours, 15, 6);
PB_FIELD(status, 21, 1);
PB_FIELD(costAmount, 22, 9);
PB_FIELD(billingAmount, 31, 9);
PB_FIELD(processedFlag, 40, 1);  // "N" when written
PB_FIELD(reserved41, 41, 8);     // left blank
}  // namespace transaction_interface

// The receivables module's fields; no program of this system reads them.
namespace unapplied_cash {
PB_FIELD(reserved1, 1, 4);
PB_FIELD(reserved5, 5, 2);
PB_FIELD(reserved7, 7, 2);
PB_FIELD(reserved9, 9, 2);
PB_FIELD(reserved11, 11, 2);
PB_FIELD(reserved13, 13, 2);
PB_FIELD(reserved15, 15, 11);
PB_FIELD(reserved26, 26, 5);
PB_FIELD(reserved31, 31, 5);
PB_FIELD(reserved36, 36, 44);
PB_FIELD(reserved80, 80, 3);
PB_FIELD(reserved83, 83, 3);
PB_FIELD(reserved86, 86, 1);
PB_FIELD(reserved87, 87, 1);
}  // namespace unapplied_cash

inline constexpr int kJournalLineRecordLength = 60;
inline constexpr int kLedgerInterfaceRecordLength = 35;
inline constexpr int kTransactionInterfaceRecordLength = 48;
inline constexpr int kUnappliedCashRecordLength = 87;

const RecordLayout& JournalLineLayout();           // PBGLJRLN
const RecordLayout& LedgerInterfaceLayout();       // PB2GLNEW
const RecordLayout& TransactionInterfaceLayout();  // PBTRINT
const RecordLayout& UnappliedCashLayout();         // PBUNAPCR

using JournalLineRecord = RecordOf<JournalLineLayout>;
using LedgerInterfaceRecord = RecordOf<LedgerInterfaceLayout>;
using TransactionInterfaceRecord = RecordOf<TransactionInterfaceLayout>;
using UnappliedCashRecord = RecordOf<UnappliedCashLayout>;

}  // namespace pb
