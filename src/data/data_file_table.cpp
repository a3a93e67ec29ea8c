// The keyed data files and their shared access routine.
#include "data/data_file_table.h"

#include <array>
#include <stdexcept>

#include "data/file_manager_call.h"
#include "data/records/category_control_records.h"
#include "data/records/charge_record.h"
#include "data/records/client_job_records.h"
#include "data/records/conversion_records.h"
#include "data/records/entry_log_records.h"
#include "data/records/invoice_records.h"
#include "data/records/month_end_records.h"
#include "data/records/report_work_records.h"
#include "data/records/shared_records.h"
#include "frame/operator_profile.h"
#include "platform/scope_guard.h"

namespace pb {

namespace {

using M = DataModule;
using Id = DataFileId;

constexpr int kControlFileAlwaysPosition = 161;
constexpr int kEstimatingPosition = 165;

// Rows stand in the numeric order of DataFileId, because DataFileSpecFor uses the id as the index;
// a row in the wrong place makes its lookup throw. Two ids may name the same data file under
// different layouts, as kBillingCategory and kInvoiceCategory both do with BILLCAT.
const std::array<DataFileSpec, kDataFileCount> kTable = {{
    {.id = Id::kCharge,
     .fileName = "PBMASTER",
     .layout = &ChargeLayout,
     .module = M::kBillingFiles},
    {.id = Id::kClient,
     .fileName = "CLIENT",
     .layout = &ClientLayout,
     .notFoundText = kClientNotFoundText,
     .notFoundField = client::name},
    {.id = Id::kJob,
     .fileName = "JOB",
     .layout = &JobLayout,
     .notFoundText = kJobNotFoundText,
     .notFoundField = job::title},
    {.id = Id::kBillingCategory,
     .fileName = "BILLCAT",
     .layout = &BillingCategoryLayout,
     .notFoundText = kCategoryNotFoundText,
     .notFoundField = billing_category::description},
    {.id = Id::kControl,
     .fileName = "PBCONTRL",
     .layout = &ControlLayout,
     .module = M::kControlFile,
     .layOutWhateverStatus = true},
    {.id = Id::kApprovedJob, .fileName = "PBOKJOBS", .layout = &ApprovedJobLayout},
    {.id = Id::kJobEstimate,
     .fileName = "JEBILEST",
     .layout = &JobEstimateLayout,
     .module = M::kEstimating},
    {.id = Id::kTax, .fileName = "PBTAX", .layout = &TaxLayout, .layOutWhateverStatus = true},
    {.id = Id::kShorthand, .fileName = "PBSHAND", .layout = &ShorthandLayout},
    {.id = Id::kIndexDictionary,
     .fileName = "CVIDX",
     .layout = &IndexDictionaryLayout,
     .notFoundText = kDictionaryNotFoundText.substr(0, 8),
     .notFoundField = index_dictionary::dictionaryFileName},
    {.id = Id::kProfitCategory,
     .fileName = "PRCAT",
     .layout = &ProfitCategoryLayout,
     .module = M::kProfitReporting,
     .notFoundText = kProfitCategoryNotFoundText,
     .notFoundField = profit_category::profitCategoryName,
     .isProfitCategoryFile = true},
    {.id = Id::kEntryLog,
     .fileName = "PBLOG",
     .layout = &EntryLogLayout,
     .module = M::kBillingFiles,
     .isEntryLog = true},
    {.id = Id::kTimeAdjustment,
     .fileName = "PBTIMADJ",
     .layout = &TimeAdjustmentLayout,
     .module = M::kTimeHistory},
    {.id = Id::kInvoiceDetail, .fileName = "PBINVDET", .layout = &InvoiceDetailLayout},
    {.id = Id::kJobText, .fileName = "JOBTEXT", .layout = &JobTextLayout},
    {.id = Id::kInvoiceCategory,
     .fileName = "BILLCAT",
     .layout = &InvoiceCategoryLayout,
     .notFoundText = kCategoryNotFoundText,
     .notFoundField = invoice_category::description},
    {.id = Id::kParameter, .fileName = "CVPARM", .layout = &ParameterLayout},
    {.id = Id::kNewControl,
     .fileName = "PBCTLNEW",
     .layout = &NewControlLayout,
     .module = M::kBillingFiles},
    {.id = Id::kNextMonthCharge,
     .fileName = "PBEOMMAS",
     .layout = &NextMonthChargeLayout,
     .module = M::kBillingFiles},
    {.id = Id::kMonthEndJob,
     .fileName = "PBEOMJOB",
     .layout = &MonthEndJobLayout,
     .notFoundText = kJobNotFoundText,
     .notFoundField = job::title},
    {.id = Id::kJournalLine, .fileName = "PBGLJRLN", .layout = &JournalLineLayout},
    {.id = Id::kLedgerInterface,
     .fileName = "PB2GLNEW",
     .layout = &LedgerInterfaceLayout,
     .module = M::kLedgerAndBillingFiles},
    {.id = Id::kTransactionInterface,
     .fileName = "PBTRINT",
     .layout = &TransactionInterfaceLayout,
     .module = M::kTimeHistory},
    {.id = Id::kUnappliedCash,
     .fileName = "PBUNAPCR",
     .layout = &UnappliedCashLayout,
     .module = M::kReceivables},
    {.id = Id::kRate, .fileName = "PBRATES", .layout = &RateLayout},
    {.id = Id::kEmployee,
     .fileName = "EMPLOYEE",
     .layout = &EmployeeLayout,
     .notFoundText = kEmployeeNotFoundText,
     .notFoundField = employee::employeeName,
     .isEmployeeFile = true},
    {.id = Id::kTimeByJobWork, .fileName = "PBTBJ?", .layout = &TimeByJobWorkLayout},
    {.id = Id::kMonthEndTransaction,
     .fileName = "PBTRINTN",
     .layout = &TransactionInterfaceLayout,
     .module = M::kTimeHistory},
    {.id = Id::kMonthEndControl,
     .fileName = "PBCTLEOM",
     .layout = &ControlLayout,
     .module = M::kControlFile,
     .layOutWhateverStatus = true},
}};

// ReadByKey is not among these, so with its module absent it answers kStatusDone. A scan that
// loops until the status is not 0 would never end on that answer.
bool IsSequentialRead(int16_t operation) {
  return operation == kReadNext || operation == kReadPrevious || operation == kReadFromKey ||
         operation == kReadFirst || operation == kReadLast;
}

// The buffer of a file just opened: its layout over blanks of the file's
// record length (a shorter record is padded to the layout's stored length).
void LayOutBuffer(KeyedFile& file, const DataFileSpec& entry) {
  // A new Record replaces the old one, so field values put in the buffer before a successful Open
  // or CreateFile are gone afterwards. The length is read from the file's own state, which is why
  // CallDataFile stores a new length first.
  file.buffer = Record(entry.layout(), std::string(static_cast<size_t>(file.recordLength), ' '));
}

}  // namespace

std::span<const DataFileSpec> DataFileTable() {
  return kTable;
}

const DataFileSpec& DataFileSpecFor(DataFileId id) {
  // An id past the end of the table throws std::out_of_range here; the check below catches a row
  // that exists but belongs to another id.
  const DataFileSpec& entry = kTable.at(static_cast<size_t>(id));
  if (entry.id != id) throw std::logic_error("data file table out of order");
  return entry;
}

bool IsModuleMissing(const DataContext& data, DataModule module) {
  const HandoverBlock& b = data.ctx.block;
  switch (module) {
    case M::kAlways:
      return false;
    case M::kBillingFiles:
      return b.billingFilesInstalled == 0;
    case M::kControlFile:
      // Either condition is enough to make the control files usable: the billing files installed,
      // or the profile byte '1'. Any other value of that byte counts as no.
      return b.billingFilesInstalled == 0 &&
             ProfileByte(b.profile, kControlFileAlwaysPosition) != '1';
    case M::kEstimating:
      return ProfileByte(b.profile, kEstimatingPosition) != '1';
    case M::kProfitReporting:
      return b.profitReportingInstalled == 0;
    case M::kTimeHistory:
      return b.timeHistoryInstalled == 0;
    case M::kLedgerAndBillingFiles:
      return b.ledgerInterfaceInstalled == 0 || b.billingFilesInstalled == 0;
    case M::kReceivables:
      return b.receivablesInstalled == 0;
  }
  // Reached only with a value that is none of the enumerators; such a module counts as present.
  return false;
}

// The operation and key number must already be in data.call, which all files share; the status is
// left there for the caller. The record goes in and comes back through the file's buffer.
void CallDataFile(DataContext& data, DataFileId id) {
  const DataFileSpec& entry = DataFileSpecFor(id);
  KeyedFile& file = data.file(id);
  FileManagerCall& call = data.call;
  // This comes before the module test, so the byte is blanked even when the call then does
  // nothing.
  if (entry.isEntryLog) file.buffer.Set(entry_log::reserved187, " ");

  if (IsModuleMissing(data, entry.module)) {
    // This early return leaves the file's state words and data.wholeRecord untouched, and the file
    // manager is not called.
    call.status = IsSequentialRead(call.operation) ? kStatusEndOrNotFound : kStatusDone;
    // The text is written for every operation, not just for reads, so a caller that shows the
    // category name shows the message instead.
    if (entry.isProfitCategoryFile) {
      file.buffer.Set(profit_category::profitCategoryCode, "");
      file.buffer.Set(profit_category::profitCategoryName, kProfitReportingNotInstalledText);
    }
    return;
  }

  // Set again on each call, since the shared call may still carry the name of the file used
  // before.
  call.fileName = std::string(entry.fileName);
  // Each operator code leads to a log file of its own: code 7 gives PBLOG7.
  if (entry.isEntryLog) call.fileName += data.ctx.profile.operatorCode;

  // The buffer travels as the call's record; a failed read leaves it as it was.
  std::string record = file.buffer.bytes();
  // The call now points to a local string, so the pointer has to be cleared before this function
  // is left.
  call.record = &record;
  call.indexDefinition = &data.ctx.block.indexDefinition;
  // These words tell the file manager which open file is meant. Without them the call would work
  // with the state of whichever file was called last.
  call.fileSlot = file.fileSlot;
  call.fileState = file.fileState;
  {
    // The file's state words follow the call's, even when the call fails.
    ScopeGuard takeBack([&] {
      // The guard also runs when CallFileManager throws, so a file that changed state during the
      // failed call is still known by its new state. It clears the record pointer while the local
      // string still exists.
      file.fileSlot = call.fileSlot;
      file.fileState = call.fileState;
      call.record = nullptr;
    });
    CallFileManager(data.manager(), call, data.lastSearchKey);
  }
  // Skipped when the file manager throws, so the buffer then keeps the bytes it had before the
  // call.
  file.buffer.Assign(record);

  const bool opened = call.operation == kOpen || call.operation == kCreateFile;
  // For a file marked layOutWhateverStatus, a failed open still yields a blank buffer with its
  // layout, but with the record length known before the call, as the number and length below are
  // taken over on status 0 only.
  if (opened && (call.status == kStatusDone || entry.layOutWhateverStatus)) {
    if (call.status == kStatusDone) {
      file.fileNumber = call.bufferFileNumber;
      file.recordLength = call.recordLength;
    }
    LayOutBuffer(file, entry);
  }

  // An empty notFoundText means that the file has no not-found field to write to. A sequential
  // read that ends does not come here, so the buffer keeps its last record.
  if (call.operation == kReadByKey && call.status != kStatusDone && !entry.notFoundText.empty()) {
    file.buffer.Set(entry.notFoundField, entry.notFoundText);
    // This overwrites the not-found text just written, so the order matters. It applies only after
    // a failed read: if the file does hold a record for that code, its own name is kept.
    if (entry.isEmployeeFile && file.buffer.View(employee::employeeCode) == kNoEmployeeCode) {
      file.buffer.Set(employee::employeeName, kEmployeeNotAssignedText);
    }
  }

  // A pointer is stored, not a copy, so later changes to this buffer show through
  // data.wholeRecord. After a call that leaves the file closed, the pointer set by an earlier call
  // stays.
  if (file.fileState > 0) data.wholeRecord = &file.buffer;
}

}  // namespace pb
