// Find, keep and flush of the posted records.
#include "monthend/posting_cache.h"

#include <algorithm>

#include "data/record_number_write.h"
#include "monthend/month_end_run.h"

namespace pb {

// Records pass in and out through the file's own buffer: a caller sets the key fields there, calls
// Find, changes the buffer and hands it back with Keep. Entries stay in order of arrival in one
// vector, and a map leads from key to index. Flush turns what has gathered there into file
// operations and leaves the cache empty.
bool PostingCache::Find(MonthEndRun& run) {
  Record& buffer = run.data.buffer(id_);
  key_.assign(buffer.bytes(), 0, keyLength_);
  if (const auto it = positions_.find(key_); it != positions_.end()) {
    buffer.Assign(entries_[it->second].bytes);
    return true;
  }
  if (loadedWhole_ || CallMonthEndFile(run, id_, kReadByKey) != kStatusDone) return false;
  positions_.emplace(key_, entries_.size());
  touched_.push_back(entries_.size());
  entries_.push_back(Entry{buffer.bytes(), true, false});
  return true;
}

void PostingCache::Load(MonthEndRun& run, const std::function<bool(const Record&)>& within) {
  const Record& buffer = run.data.buffer(id_);
  for (int16_t status = CallMonthEndFile(run, id_, kReadFromKey);
       status == kStatusDone && within(buffer); status = CallMonthEndFile(run, id_, kReadNext)) {
    key_.assign(buffer.bytes(), 0, keyLength_);
    // A key already present keeps its entry, so postings made to it are not overwritten by the
    // bytes on file. Loaded entries are not noted in touched_, so Settle leaves them in the
    // lookup.
    if (positions_.try_emplace(key_, entries_.size()).second) {
      entries_.push_back(Entry{buffer.bytes(), true, false});
    }
  }
}

void PostingCache::Keep(MonthEndRun& run) {
  const std::string& bytes = run.data.buffer(id_).bytes();
  key_.assign(bytes, 0, keyLength_);
  const auto [it, added] = positions_.try_emplace(key_, entries_.size());
  if (added) {
    touched_.push_back(entries_.size());
    // The file is not consulted here: a key missing from the lookup counts as new and will be
    // added, so a record on file must come through Find or Load first.
    entries_.push_back(Entry{bytes, false, true});
  } else {
    Entry& entry = entries_[it->second];
    entry.bytes = bytes;
    entry.changed = true;
  }
}

void PostingCache::Settle() {
  for (const size_t at : touched_) {
    key_.assign(entries_[at].bytes, 0, keyLength_);
    // Only the lookup forgets the record; erasing the entry itself would shift the indexes held in
    // positions_.
    positions_.erase(key_);
  }
  touched_.clear();
}

void PostingCache::Flush(MonthEndRun& run) {
  // Records on file are rewritten in key order, then the new ones added in
  // the order in which they came.
  std::vector<const std::string*> rewritten;
  std::vector<std::string> records;
  records.reserve(entries_.size());
  for (Entry& entry : entries_) {
    if (!entry.onFile) {
      records.push_back(std::move(entry.bytes));
    } else if (entry.changed) {
      rewritten.push_back(&entry.bytes);
    }
  }
  const size_t keyLength = keyLength_;
  std::sort(rewritten.begin(), rewritten.end(),
            [keyLength](const std::string* a, const std::string* b) {
              return a->compare(0, keyLength, *b, 0, keyLength) < 0;
            });
  Record& buffer = run.data.buffer(id_);
  for (const std::string* bytes : rewritten) {
    buffer.Assign(*bytes);
    CallMonthEndFile(run, id_, kReadByKey);
    // Assigned again because the read by key can put the old record into the buffer.
    buffer.Assign(*bytes);
    CallMonthEndFile(run, id_, kRewriteRecord);
  }
  AddDataFileRecords(run.data, id_, records);
  entries_.clear();
  positions_.clear();
  touched_.clear();
  loadedWhole_ = false;
}

}  // namespace pb
