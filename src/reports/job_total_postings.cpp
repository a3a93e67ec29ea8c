// The job totals of a KTSTAFFJ run, in memory until they are written.
#include "reports/job_total_postings.h"

#include "data/record_number_write.h"

namespace pb {

// Post builds its keys from layout_, so this has to succeed first; a definition without any key is
// refused too.
bool JobTotalPostings::UseDefinition(const IndexDefinitionBlock& definition) {
  std::string why;
  return IndexLayout::Parse(definition, layout_, why) && !layout_.keys.empty();
}

void JobTotalPostings::Post(const TimeByJobWorkRecord& record) {
  layout_.KeyTextFromBuffer(0, record.bytes(), key_);
  // The number is taken before the push, so a new key gets the index its record is about to fill:
  // the third distinct key gets 2.
  const auto [at, added] = positions_.try_emplace(key_, records_.size());
  if (added) {
    records_.push_back(record);
    return;
  }
  TimeByJobWorkRecord& total = records_[at->second];
  total.SetBinaryDouble(time_by_job::jobHours, total.GetBinaryDouble(time_by_job::jobHours) +
                                                   record.GetBinaryDouble(time_by_job::jobHours));
}

void JobTotalPostings::Write(DataContext& data) {
  std::vector<std::string> bytes;
  bytes.reserve(records_.size());
  for (const TimeByJobWorkRecord& r : records_) bytes.push_back(r.bytes());
  // Both are emptied together, because a position left over would point past the end of the
  // emptied list.
  records_.clear();
  positions_.clear();
  AddDataFileRecords(data, DataFileId::kTimeByJobWork, bytes);
}

}  // namespace pb
