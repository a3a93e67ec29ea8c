// JobTotalPostings: the job totals KTSTAFFJ posts to its work file PBTBJ?
// during a run, kept in memory and written to the file in one operation.
//
// The work file is created empty for the run and is read only by the run's
// all-employees part. A posting of a key (the file's key 0: client name,
// client code, job number) that was posted before adds its hours to that
// record; a new key takes the posted record as it is. Write adds the records
// in the order their keys were first posted, all or nothing, which leaves the
// file with the same records at the same numbers as a ReadByKey followed by
// an AddRecord or a RewriteRecord for every posting.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/data_context.h"
#include "data/records/report_work_records.h"
#include "platform/isam/index_layout.h"

namespace pb {

class JobTotalPostings {
 public:
  // The key comes from the work file's definition (the one its CreateFile
  // read); false when that definition cannot be read.
  bool UseDefinition(const IndexDefinitionBlock& definition);
  // Adds the record's hours (`jobHours`) to its key's total.
  void Post(const TimeByJobWorkRecord& record);
  // Adds the posted records to the open work file and forgets them.
  void Write(DataContext& data);

 private:
  IndexLayout layout_;
  std::vector<TimeByJobWorkRecord> records_;           // first posted first
  std::unordered_map<std::string, size_t> positions_;  // key text -> record
  std::string key_;
};

}  // namespace pb
