// The access routine of every data file: the caller sets data.call.operation,
// data.call.keyNumber and, for keyed reads, the key fields in the file's
// buffer (data.buffer(DataFileId::...)), calls the routine and tests
// data.call.status. Each performs whatever operation was set, through the one
// routine of data_file_table.h; the table there says what is particular to
// each file. OpenCategoryMapFile reaches CAT2FROM.TMP through the system's own
// record-number manager (record_number_file_manager.h).
#pragma once

#include "data/data_context.h"
#include "data/data_file_table.h"

namespace pb {

// PBMASTER
inline void OpenChargeFile(DataContext& data) {
  CallDataFile(data, DataFileId::kCharge);
}
// CLIENT
inline void OpenClientFile(DataContext& data) {
  CallDataFile(data, DataFileId::kClient);
}
// JOB
inline void OpenJobFile(DataContext& data) {
  CallDataFile(data, DataFileId::kJob);
}
// BILLCAT
inline void OpenBillingCategoryFile(DataContext& data) {
  CallDataFile(data, DataFileId::kBillingCategory);
}
// PBCONTRL
inline void OpenControlFile(DataContext& data) {
  CallDataFile(data, DataFileId::kControl);
}
// PBOKJOBS
inline void OpenApprovedJobFile(DataContext& data) {
  CallDataFile(data, DataFileId::kApprovedJob);
}
// JEBILEST
inline void OpenJobEstimateFile(DataContext& data) {
  CallDataFile(data, DataFileId::kJobEstimate);
}
// PBTAX
inline void OpenTaxFile(DataContext& data) {
  CallDataFile(data, DataFileId::kTax);
}
// PBSHAND
inline void OpenShorthandFile(DataContext& data) {
  CallDataFile(data, DataFileId::kShorthand);
}
// CVIDX
inline void OpenIndexDictionaryFile(DataContext& data) {
  CallDataFile(data, DataFileId::kIndexDictionary);
}
// PRCAT
inline void OpenProfitCategoryFile(DataContext& data) {
  CallDataFile(data, DataFileId::kProfitCategory);
}
// PBLOG + operator code
inline void OpenEntryLogFile(DataContext& data) {
  CallDataFile(data, DataFileId::kEntryLog);
}
// PBTIMADJ
inline void OpenTimeAdjustmentFile(DataContext& data) {
  CallDataFile(data, DataFileId::kTimeAdjustment);
}
// PBINVDET
inline void OpenInvoiceDetailFile(DataContext& data) {
  CallDataFile(data, DataFileId::kInvoiceDetail);
}
// JOBTEXT
inline void OpenJobTextFile(DataContext& data) {
  CallDataFile(data, DataFileId::kJobText);
}
// BILLCAT, the invoice view
inline void OpenBillingCategoryForInvoices(DataContext& data) {
  CallDataFile(data, DataFileId::kInvoiceCategory);
}
// CVPARM
inline void OpenParameterFile(DataContext& data) {
  CallDataFile(data, DataFileId::kParameter);
}
// PBCTLNEW
inline void OpenNewControlFile(DataContext& data) {
  CallDataFile(data, DataFileId::kNewControl);
}
// PBEOMMAS
inline void OpenNextMonthChargeFile(DataContext& data) {
  CallDataFile(data, DataFileId::kNextMonthCharge);
}
// PBEOMJOB
inline void OpenMonthEndJobFile(DataContext& data) {
  CallDataFile(data, DataFileId::kMonthEndJob);
}
// PBGLJRLN
inline void OpenJournalLineFile(DataContext& data) {
  CallDataFile(data, DataFileId::kJournalLine);
}
// PB2GLNEW
inline void OpenLedgerInterfaceFile(DataContext& data) {
  CallDataFile(data, DataFileId::kLedgerInterface);
}
// PBTRINT
inline void OpenTransactionInterfaceFile(DataContext& data) {
  CallDataFile(data, DataFileId::kTransactionInterface);
}
// PBUNAPCR
inline void OpenUnappliedCashFile(DataContext& data) {
  CallDataFile(data, DataFileId::kUnappliedCash);
}
// PBRATES
inline void OpenRateFile(DataContext& data) {
  CallDataFile(data, DataFileId::kRate);
}
// EMPLOYEE
inline void OpenEmployeeFile(DataContext& data) {
  CallDataFile(data, DataFileId::kEmployee);
}
// PBTBJ?
inline void OpenTimeByJobWorkFile(DataContext& data) {
  CallDataFile(data, DataFileId::kTimeByJobWork);
}

// CAT2FROM.TMP: its saved manager state in, the record-number manager, out;
// after Open or CreateFile its buffer is laid out again.
void OpenCategoryMapFile(DataContext& data);

}  // namespace pb
