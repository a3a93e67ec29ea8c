// Look-ups of the charge-maintenance forms' key fields.
#include "maintenance/charge_lookups.h"

#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

// Applies to jobs alone, and a title already shorter than this comes back whole.
constexpr size_t kJobTitleShown = 32;

// Reads `id` by the key `key` in `keyField`; the companion is `shownField`
// of the buffer afterwards (the record, or the routine's not-found text).
FieldLookup LookUpByKey(DataContext& data, DataFileId id, Field keyField, std::string_view key,
                        Field shownField) {
  // Key and answer share one buffer: the key is written into it, the read fills it, and the
  // companion is copied out even when the status is not 0.
  Record& record = data.buffer(id);
  record.Set(keyField, key);
  FieldLookup out;
  out.status = CallDataFile(data, id, kReadByKey);
  out.companion = record.Get(shownField);
  return out;
}

}  // namespace

FieldLookup LookUpClient(DataContext& data, std::string_view client) {
  return LookUpByKey(data, DataFileId::kClient, client::clientCode, client, client::name);
}

FieldLookup LookUpJob(DataContext& data, std::string_view client, std::string_view job,
                      std::string_view closedText) {
  // Client code and job number form the key together, so both are set before the read; LookUpByKey
  // sets one key field.
  Record& record = data.buffer(DataFileId::kJob);
  record.Set(job::clientCode, client);
  record.Set(job::jobNumber, job);
  FieldLookup out;
  out.status = CallDataFile(data, DataFileId::kJob, kReadByKey);
  if (out.status == kStatusDone) {
    // Set for a record that was read and otherwise left blank, which lets a caller tell a closed
    // job ("C") from a missing one although neither answers status 0.
    out.jobStatus = record.View(job::jobStatus)[0];
    if (out.jobStatus == job_status::kClosed) {
      // The text passes through the title field of the buffer and is cut like a title. The buffer
      // then no longer holds the job's own title, so read the record again before rewriting it.
      record.Set(job::title, closedText);
      out.status = kStatusEndOrNotFound;
    }
  }
  out.companion = record.Get(job::title).substr(0, kJobTitleShown);
  return out;
}

FieldLookup LookUpCategory(DataContext& data, std::string_view category) {
  return LookUpByKey(data, DataFileId::kBillingCategory, billing_category::categoryCode, category,
                     billing_category::description);
}

FieldLookup LookUpProfitCategory(DataContext& data, std::string_view code) {
  return LookUpByKey(data, DataFileId::kProfitCategory, profit_category::profitCategoryCode, code,
                     profit_category::profitCategoryName);
}

}  // namespace pb
