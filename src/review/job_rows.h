// The rows of one job for the review reports: the job's charges of PBMASTER
// merged with its estimates of JEBILEST into one stream in client, job and
// billing-category order, each row laid out as a charge record.
//
// Each stream has a head, the next record not yet handed out, as whole
// record text. The head with the lower key goes next (charges: their first 11
// bytes; estimates: client, job and category at 1-4, 40-43 and 9-11); ties go
// to the charge, so a category's estimates follow its charges. A stream that
// has no further record holds an end marker: its client code is four
// character 255 (a stream that had no record at all for the job is marked in
// all of its key bytes). The streams read on past the job; the caller ends
// the job at the first row of another job. Estimates of the estimating module
// come out as record type 7 with serial number "00000".
#pragma once

#include <string>
#include <string_view>

namespace pb {

class DataContext;

// The estimate as a charge row (the JobRow of an estimate): everything blank
// but client, job, category, record type "7", serial "00000", the estimate
// amount (the first nine of its eleven characters) and the quantity.
std::string EstimateAsChargeRow(std::string_view estimate);

// JEBILEST is read in client, job, category order: its key 0.
inline constexpr int kEstimateOrderKey = 0;

class JobRowMerge {
 public:
  explicit JobRowMerge(DataContext& data) : data_(data) {}

  // MergeEstimates: the first charge and the first estimate of the job.
  void Start(std::string_view client, std::string_view job);

  // NextJobRow: the next row into the PBMASTER buffer; false when both
  // streams have ended.
  bool Next();

 private:
  void ReadNextCharge();
  void ReadNextEstimate();

  DataContext& data_;
  std::string chargeHead_;
  std::string estimateHead_;
  bool chargesEnded_ = true;
  bool estimatesEnded_ = true;
};

}  // namespace pb
