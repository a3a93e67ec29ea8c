// The write by record number through the file's own state words.
#include "data/record_number_write.h"

#include <algorithm>

#include "data/data_file_table.h"
#include "platform/run_time_error.h"

namespace pb {

namespace {

// Sets the call up for the open file; false when its module is missing.
bool StartDirectCall(DataContext& data, DataFileId id) {
  const DataFileSpec& entry = DataFileSpecFor(id);
  FileManagerCall& call = data.call;
  if (IsModuleMissing(data, entry.module)) {
    call.status = kStatusDone;
    return false;
  }
  const KeyedFile& file = data.file(id);
  // The call block is shared by operations on different files, so name, slot and state are all set
  // from this file before the manager is called.
  call.fileName = std::string(entry.fileName);
  call.fileSlot = file.fileSlot;
  call.fileState = file.fileState;
  return true;
}

// Only an error code is thrown. A non-zero status without one passes through and stays in
// call.status for the caller to test.
void RaiseCallError(FileManagerCall& call) {
  if (call.errorCode != 0) {
    FileContext context{call.status, call.secondaryStatus, call.operation, call.fileName};
    throw RunTimeError(call.errorCode, call.fileName, std::move(context));
  }
}

}  // namespace

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n) {
  if (!StartDirectCall(data, id)) return;
  FileManagerCall& call = data.call;
  std::string record = data.file(id).buffer.bytes();
  call.record = &record;
  data.manager().WriteRecordNumber(call, n);
  // Cleared before RaiseCallError, which may throw: the call block lives on, while the string it
  // points to ends with this function.
  call.record = nullptr;
  RaiseCallError(call);
}

void WriteDataFileRecords(DataContext& data, DataFileId id, int32_t n,
                          const std::vector<std::string>& records) {
  if (!StartDirectCall(data, id)) return;
  FileManagerCall& call = data.call;
  data.manager().WriteRecordNumbers(call, n, records);
  RaiseCallError(call);
}

void AddDataFileRecords(DataContext& data, DataFileId id, const std::vector<std::string>& records) {
  // The empty list is tested first, so in that case the call block, its status included, is left
  // as it was.
  if (records.empty() || !StartDirectCall(data, id)) return;
  FileManagerCall& call = data.call;
  call.operation = kAddRecord;
  data.manager().AddRecords(call, records);
  RaiseCallError(call);
  // Here a refusal without an error code is raised as well, so a normal return after the manager
  // call means the records were added.
  if (call.status != kStatusDone) {
    FileContext context{call.status, call.secondaryStatus, call.operation, call.fileName};
    throw RunTimeError(kDeviceIOError, call.fileName + ": records not added", std::move(context));
  }
}

void DataFileWriteBehind::Write(DataContext& data, DataFileId id, int32_t n) {
  // Must come before id_ changes, because Flush writes under the old id_.
  if (!kept_.empty() && (id != id_ || kept_.size() >= kMaxRecords)) Flush(data);
  id_ = id;
  // Keeps a copy of the bytes, so the file's buffer can take the next record at once.
  kept_.emplace_back(n, data.file(id).buffer.bytes());
}

void DataFileWriteBehind::Flush(DataContext& data) {
  if (kept_.empty()) return;
  std::vector<std::pair<int32_t, std::string>> kept;
  kept.swap(kept_);
  // Stability keeps records of equal number in the order they were kept, which decides which one
  // is written last.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> run;
  for (size_t i = 0; i < kept.size();) {
    const int32_t first = kept[i].first;
    run.clear();
    // Takes at least one record, so the outer loop always advances. Numbers 5, 6, 6, 7, 9 give the
    // runs 5-6, 6-7 and 9: a repeated number ends the run, and its later record is written over
    // the earlier one.
    do {
      run.push_back(std::move(kept[i].second));
      ++i;
    } while (i < kept.size() && kept[i].first == first + static_cast<int32_t>(run.size()));
    WriteDataFileRecords(data, id_, first, run);
  }
  kept.clear();
  kept_.swap(kept);  // the capacity is kept for the next batch
}

void DeleteDataFileRecords(DataContext& data, DataFileId id,
                           const std::function<bool(std::string_view record)>& which) {
  if (!StartDirectCall(data, id)) return;
  FileManagerCall& call = data.call;
  call.operation = kDeleteRecord;
  data.manager().DeleteRecords(call, which);
  // Nothing is reset afterwards, so the caller can still read status and recordCount from the call
  // block.
  RaiseCallError(call);
}

}  // namespace pb
