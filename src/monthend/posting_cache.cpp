// Find, keep and flush of the posted records.
#include "monthend/posting_cache.h"

#include "data/record_number_write.h"
#include "monthend/month_end_run.h"

namespace pb {

bool PostingCache::Find(MonthEndRun& run) {
  Record& buffer = run.data.buffer(id_);
  const std::string key = buffer.bytes().substr(0, keyLength_);
  if (const auto it = entries_.find(key); it != entries_.end()) {
    buffer.Assign(it->second.bytes);
    return true;
  }
  if (CallMonthEndFile(run, id_, kReadByKey) != kStatusDone) return false;
  entries_[key] = Entry{buffer.bytes(), true, false};
  return true;
}

void PostingCache::Keep(MonthEndRun& run) {
  const std::string bytes = run.data.buffer(id_).bytes();
  const std::string key = bytes.substr(0, keyLength_);
  const auto [it, added] = entries_.try_emplace(key, Entry{bytes, false, true});
  if (added) {
    added_.push_back(key);
  } else {
    it->second.bytes = bytes;
    it->second.changed = true;
  }
}

void PostingCache::Flush(MonthEndRun& run) {
  Record& buffer = run.data.buffer(id_);
  for (const auto& [key, entry] : entries_) {
    if (!entry.onFile || !entry.changed) continue;
    buffer.Assign(entry.bytes);
    CallMonthEndFile(run, id_, kReadByKey);
    buffer.Assign(entry.bytes);
    CallMonthEndFile(run, id_, kRewriteRecord);
  }
  std::vector<std::string> records;
  records.reserve(added_.size());
  for (const std::string& key : added_) records.push_back(entries_.at(key).bytes);
  AddDataFileRecords(run.data, id_, records);
  entries_.clear();
  added_.clear();
}

}  // namespace pb
