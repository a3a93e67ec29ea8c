// The invoice print run's reads and its one write, through the access
// routines of the invoice program's data files.
#include "invoicing/invoice_data_source.h"

#include "data/data_file_table.h"
#include "data/shorthand_file.h"

namespace pb {

namespace {

// Runs the file's routine with operation on key 0; true when it found a record.
bool Call(DataContext& data, DataFileId id, int16_t operation) {
  // The call block in data is shared by all files, so operation and key number are set anew before
  // each CallDataFile, and status speaks only for the latest call.
  data.call.operation = operation;
  data.call.keyNumber = 0;
  CallDataFile(data, id);
  return data.call.status == kStatusDone;
}

// Gives a typed record from whatever the file's buffer holds now. It does not check status, so it
// may run only after a Call that returned true; the nullopt of the read methods comes from that
// test, not from here.
template <class R>
std::optional<R> BufferAs(DataContext& data, DataFileId id) {
  return R(data.buffer(id).bytes());
}

}  // namespace

std::optional<InvoiceDetailRecord> InvoiceDataSource::ReadDetail() {
  // The flag goes up before the call, so a failed first read is not tried again as a first read:
  // the next call asks for kReadNext.
  const int16_t operation = detailStarted_ ? kReadNext : kReadFirst;
  detailStarted_ = true;
  if (!Call(data_, DataFileId::kInvoiceDetail, operation)) return std::nullopt;
  return BufferAs<InvoiceDetailRecord>(data_, DataFileId::kInvoiceDetail);
}

std::optional<JobRecord> InvoiceDataSource::ReadJob(std::string_view client, std::string_view job) {
  // The key fields must be in the buffer before the call, since Call itself hands over only the
  // operation and the key number.
  Record& buffer = data_.buffer(DataFileId::kJob);
  buffer.Set(job::clientCode, client);
  buffer.Set(job::jobNumber, job);
  if (!Call(data_, DataFileId::kJob, kReadByKey)) return std::nullopt;
  return BufferAs<JobRecord>(data_, DataFileId::kJob);
}

std::optional<ClientRecord> InvoiceDataSource::ReadClient(std::string_view client) {
  data_.buffer(DataFileId::kClient).Set(client::clientCode, client);
  if (!Call(data_, DataFileId::kClient, kReadByKey)) return std::nullopt;
  return BufferAs<ClientRecord>(data_, DataFileId::kClient);
}

std::optional<InvoiceCategoryView> InvoiceDataSource::ReadCategory(std::string_view category) {
  data_.buffer(DataFileId::kInvoiceCategory).Set(invoice_category::categoryCode, category);
  if (!Call(data_, DataFileId::kInvoiceCategory, kReadByKey)) return std::nullopt;
  return BufferAs<InvoiceCategoryView>(data_, DataFileId::kInvoiceCategory);
}

std::optional<JobTextRecord> InvoiceDataSource::ReadJobText(std::string_view client,
                                                            std::string_view job) {
  Record& buffer = data_.buffer(DataFileId::kJobText);
  buffer.Set(job_text::clientCode, client);
  buffer.Set(job_text::jobNumber, job);
  if (!Call(data_, DataFileId::kJobText, kReadByKey)) return std::nullopt;
  return BufferAs<JobTextRecord>(data_, DataFileId::kJobText);
}

// The caller gets no result: a job that is gone, a refusal with another status and a second
// changed-record refusal all end quietly.
void InvoiceDataSource::RewriteJob(const JobRecord& changed) {
  constexpr int kAttempts = 2;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The views come from changed and not from the file's buffer, so they still name the same job
    // on the second round. The record returned is dropped, because the new states are set straight
    // into the buffer that this read has filled.
    if (!ReadJob(changed.View(job::clientCode), changed.View(job::jobNumber))) return;
    Record& buffer = data_.buffer(DataFileId::kJob);
    buffer.Set(job::jobTextState, changed.View(job::jobTextState));
    buffer.Set(job::savedJobTextState, changed.View(job::savedJobTextState));
    if (Call(data_, DataFileId::kJob, kRewriteRecord)) return;
    // Only a changed record is worth a second round, which starts from a fresh read.
    if (data_.call.status != kStatusRecordChanged) return;
  }
}

std::optional<char> InvoiceDataSource::ShorthandLeadIn() {
  return data_.shorthandLeadIn;
}

std::optional<std::string> InvoiceDataSource::ShorthandText(std::string_view code) {
  return ShorthandFileLookup(data_)(code);
}

}  // namespace pb
