// Look-ups of the charge-maintenance forms' key fields.
#include "maintenance/charge_lookups.h"

#include "data/records/category_control_records.h"
#include "data/records/client_job_records.h"
#include "data/records/shared_records.h"
#include "maintenance/maintenance_files.h"

namespace pb {

namespace {

constexpr size_t kJobTitleShown = 32;

}  // namespace

FieldLookup LookUpClient(DataContext& data, std::string_view client) {
  Record& record = data.buffer(DataFileId::kClient);
  record.Set(client::clientCode, client);
  FieldLookup out;
  out.status = CallFile(data, DataFileId::kClient, kReadByKey);
  out.companion = record.Get(client::name);
  return out;
}

FieldLookup LookUpJob(DataContext& data, std::string_view client, std::string_view job,
                      std::string_view closedText) {
  Record& record = data.buffer(DataFileId::kJob);
  record.Set(job::clientCode, client);
  record.Set(job::jobNumber, job);
  FieldLookup out;
  out.status = CallFile(data, DataFileId::kJob, kReadByKey);
  if (out.status == kStatusDone) {
    out.jobStatus = record.View(job::jobStatus)[0];
    if (out.jobStatus == job_status::kClosed) {
      record.Set(job::title, closedText);
      out.status = kStatusEndOrNotFound;
    }
  }
  out.companion = record.Get(job::title).substr(0, kJobTitleShown);
  return out;
}

FieldLookup LookUpCategory(DataContext& data, std::string_view category) {
  Record& record = data.buffer(DataFileId::kBillingCategory);
  record.Set(billing_category::categoryCode, category);
  FieldLookup out;
  out.status = CallFile(data, DataFileId::kBillingCategory, kReadByKey);
  out.companion = record.Get(billing_category::description);
  return out;
}

FieldLookup LookUpProfitCategory(DataContext& data, std::string_view code) {
  Record& record = data.buffer(DataFileId::kProfitCategory);
  record.Set(profit_category::profitCategoryCode, code);
  FieldLookup out;
  out.status = CallFile(data, DataFileId::kProfitCategory, kReadByKey);
  out.companion = record.Get(profit_category::profitCategoryName);
  return out;
}

}  // namespace pb
