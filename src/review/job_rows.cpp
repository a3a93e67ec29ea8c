// The merge of a job's charges and estimates.
#include "review/job_rows.h"

#include "data/data_file_table.h"
#include "data/records/charge_record.h"
#include "data/records/shared_records.h"

namespace pb {

namespace {

// Turns a job's charges and estimates into one sequence of charge-layout rows. Start positions
// both files at the job and fills one head for each, and it has to run before Next. Next compares
// the two heads, copies the lower one out, reads that file forward and leaves the row in the
// charge buffer. Ended streams need no special case, because character 255 sorts above any other
// byte in the comparison.
const char kEnd = '\xFF';
constexpr size_t kChargeKeyLength = 11;
constexpr size_t kEstimateKeyBytes = 43;

// Puts the estimate's key in the order of a charge's first 11 bytes: client (4), job (4), category
// (3). The job number sits behind the category in the estimate record, so the raw records can't be
// compared directly.
std::string EstimateKey(const std::string& head) {
  return head.substr(0, 4) + head.substr(39, 4) + head.substr(8, 3);
}

// The head of a stream that has just run out: the last record read with its
// client code replaced.
std::string EndMarker(std::string lastRead) {
  lastRead.replace(0, 4, 4, kEnd);
  return lastRead;
}

}  // namespace

std::string EstimateAsChargeRow(std::string_view estimate) {
  std::string e(estimate);
  // An end marker set by Start has just 43 bytes, so padding gives the later substr calls blanks
  // to read.
  e.resize(kJobEstimateViewLength, ' ');
  ChargeRecord row;
  row.Set(charge::clientCode, e.substr(0, 4));
  row.Set(charge::jobNumber, e.substr(39, 4));
  row.Set(charge::billingCategory, e.substr(8, 3));
  row.Set(charge::recordType, "7");
  row.Set(charge::serialNumber, kEstimateSerial);
  row.Set(charge::estimate::estimateAmount, e.substr(24, 9));
  row.Set(charge::estimate::estimateQuantity, e.substr(18, 6));
  return row.bytes();
}

void JobRowMerge::Start(std::string_view client, std::string_view job) {
  Record& charges = data_.buffer(DataFileId::kCharge);
  // Blanking first removes the category and other fields of the previous record, which would
  // otherwise take part in the search key.
  charges.Blank();
  charges.Set(charge::clientCode, client);
  charges.Set(charge::jobNumber, job);
  data_.call.operation = kReadFromKey;
  data_.call.keyNumber = 0;
  CallDataFile(data_, DataFileId::kCharge);
  chargesEnded_ = data_.call.status != kStatusDone;
  chargeHead_ = chargesEnded_ ? std::string(kChargeKeyLength, kEnd) : charges.bytes();

  Record& estimates = data_.buffer(DataFileId::kJobEstimate);
  estimates.Blank();
  estimates.Set(job_estimate::clientCode, client);
  estimates.Set(job_estimate::jobNumber, job);
  // Both files share one call block, so operation and key number are set anew before each call.
  data_.call.operation = kReadFromKey;
  data_.call.keyNumber = kEstimateOrderKey;
  CallDataFile(data_, DataFileId::kJobEstimate);
  estimatesEnded_ = data_.call.status != kStatusDone;
  estimateHead_ = estimatesEnded_ ? std::string(kEstimateKeyBytes, kEnd) : estimates.bytes();
}

void JobRowMerge::ReadNextCharge() {
  if (chargesEnded_) return;
  data_.call.operation = kReadNext;
  data_.call.keyNumber = 0;
  CallDataFile(data_, DataFileId::kCharge);
  const std::string& read = data_.buffer(DataFileId::kCharge).bytes();
  chargesEnded_ = data_.call.status != kStatusDone;
  // The old head is still needed here: the marker is made from it, not from the buffer of the
  // failed read.
  chargeHead_ = chargesEnded_ ? EndMarker(chargeHead_) : read;
}

void JobRowMerge::ReadNextEstimate() {
  if (estimatesEnded_) return;
  data_.call.operation = kReadNext;
  data_.call.keyNumber = kEstimateOrderKey;
  CallDataFile(data_, DataFileId::kJobEstimate);
  const std::string& read = data_.buffer(DataFileId::kJobEstimate).bytes();
  estimatesEnded_ = data_.call.status != kStatusDone;
  estimateHead_ = estimatesEnded_ ? EndMarker(estimateHead_) : read;
}

bool JobRowMerge::Next() {
  std::string row;
  if (chargeHead_.substr(0, kChargeKeyLength) <= EstimateKey(estimateHead_)) {
    row = chargeHead_;
    ReadNextCharge();
  } else {
    row = EstimateAsChargeRow(estimateHead_);
    ReadNextEstimate();
  }
  // The row goes into the buffer last, because ReadNextCharge has just used the same buffer for
  // the following record.
  data_.buffer(DataFileId::kCharge).Assign(row);
  return row.substr(0, 4) != std::string(4, kEnd);
}

}  // namespace pb
