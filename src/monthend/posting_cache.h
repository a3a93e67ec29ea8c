// PostingCache: the records of a month-end work file that the posting adds
// to (journal lines of PBGLJRLN, ledger-interface records of PB2GLNEW), kept
// in memory during the master pass and written once when it ends.
//
// A pass posts to the same few records again and again (the interface has
// one record per account and period); writing each posting through the file
// manager made month end slow. Find gives the record as it stands after the
// postings so far (read from the file the first time), Keep takes it back,
// and Flush rewrites the changed records that were on file and then adds the
// new ones, in the order in which they first came, in one operation: the
// file ends with the same records at the same numbers as when every posting
// was written at once. Nothing else reads these files during the pass; a run
// that is abandoned drops what is kept.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/data_context.h"

namespace pb {

struct MonthEndRun;

class PostingCache {
 public:
  // keyLength: the record's key fields are its first keyLength characters.
  PostingCache(DataFileId id, size_t keyLength) : id_(id), keyLength_(keyLength) {}

  // The record whose key fields are set in the file's buffer: true with the
  // buffer holding it, false (buffer unchanged) when there is none yet.
  bool Find(MonthEndRun& run);
  // The buffer is the record of its key from now on.
  void Keep(MonthEndRun& run);
  // Reads the records of the file from the buffer's key on while `within`
  // holds for them, into the cache as they are on file.
  void Load(MonthEndRun& run, const std::function<bool(const Record&)>& within);
  // Every record on file that Find will be asked for has been loaded: Find
  // answers from the cache alone (the file does not change during the pass).
  void SetLoadedWhole() { loadedWhole_ = true; }
  // The records found or kept since the last Settle are final: no posting
  // looks them up again. They leave the lookup (which stays as small as one
  // job's records) and are written by Flush as before. The master pass
  // settles the journal lines at the end of each job: a line's key holds its
  // job, and the pass is on each job once.
  void Settle();
  // Writes what changed and empties the cache.
  void Flush(MonthEndRun& run);

 private:
  struct Entry {
    std::string bytes;
    bool onFile = false;
    bool changed = false;
  };

  DataFileId id_;
  size_t keyLength_;
  std::vector<Entry> entries_;                         // first come first
  std::unordered_map<std::string, size_t> positions_;  // key -> place in entries_
  bool loadedWhole_ = false;
  std::vector<size_t> touched_;  // since the last Settle
  std::string key_;              // the key looked up last
};

}  // namespace pb
