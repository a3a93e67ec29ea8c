// InvoiceDataSource: the invoice print run's InvoiceSource over the open data
// files of the invoice program (data_file_routines.h).
//
// PBINVDET is read in the order of its key 0 (invoice number, client, job):
// ReadFirst on the first call, ReadNext after it. JOB, CLIENT, JOBTEXT and the
// invoice view of BILLCAT are read by key 0 with the key fields set in the
// file's buffer. Shorthand comes from PBSHAND (the lead-in that
// LoadShorthandMarker noted, and the code look-up).
//
// RewriteJob is the run's only write. It reads the job again by key and
// writes back that record with only jobTextState and savedJobTextState taken
// from the record handed in, so the rewrite never carries back an older copy
// of any other field. A rewrite refused because another workstation changed
// the record meanwhile (status 80) is done once more on a fresh read; when
// the job is gone, nothing is written.
#pragma once

#include "data/data_context.h"
#include "invoicing/invoice_source.h"

namespace pb {

class InvoiceDataSource : public InvoiceSource {
 public:
  explicit InvoiceDataSource(DataContext& data) : data_(data) {}

  std::optional<InvoiceDetailRecord> ReadDetail() override;
  std::optional<JobRecord> ReadJob(std::string_view client, std::string_view job) override;
  std::optional<ClientRecord> ReadClient(std::string_view client) override;
  std::optional<InvoiceCategoryView> ReadCategory(std::string_view category) override;
  std::optional<JobTextRecord> ReadJobText(std::string_view client, std::string_view job) override;
  void RewriteJob(const JobRecord& job) override;
  std::optional<char> ShorthandLeadIn() override;
  std::optional<std::string> ShorthandText(std::string_view code) override;

 private:
  DataContext& data_;
  bool detailStarted_ = false;
};

}  // namespace pb
