// WriteDataFileRecord: writes a keyed data file's buffer straight into its
// data part as record n, behind the file manager's index (month end builds
// the next month's charge master so). The index is not maintained: the file
// manager notices the change and the index is rebuilt from the data part.
//
// The file must be open through its access routine. Like the routine, it
// does nothing (status 0) while the file's module is not installed. Records
// may be written from 1 up to one past the last; status 1 otherwise. A
// non-zero error code of the file manager is raised as a RunTimeError.
//
// WriteDataFileRecords writes many records so, as numbers n, n + 1, ... in one
// operation (one system call): the same as one WriteDataFileRecord each.
//
// DataFileWriteBehind keeps records written back by number (each as
// WriteDataFileRecord would write it) and writes them a batch at a time, in
// the order of their numbers, each run of consecutive numbers with one
// WriteDataFileRecords (a number kept twice is written last as it was kept
// last): the same bytes in the file. A pass over a file by key visits the
// records of one client and job close together in its data part, so a
// batch holds few runs. The batch goes out when a record of another file
// comes, when kMaxRecords are kept, and on Flush; a caller flushes before
// anything that may end its run (a print, the end of a pass, its exit), so
// that a stop finds the file as one write per record left it.
//
// AddDataFileRecords adds many records to an open keyed file in one operation
// of the file manager (data part and index together, all or nothing), in
// the order given: the same records and numbers as one AddRecord each.
//
// DeleteDataFileRecords deletes, in one operation of the file manager, every
// record of an open keyed file for which `which` (given the record's bytes) is
// true: what one DeleteRecord each would leave. The call's recordCount then
// holds how many were deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_context.h"

namespace pb {

void WriteDataFileRecord(DataContext& data, DataFileId id, int32_t n);
void WriteDataFileRecords(DataContext& data, DataFileId id, int32_t n,
                          const std::vector<std::string>& records);
void AddDataFileRecords(DataContext& data, DataFileId id, const std::vector<std::string>& records);
void DeleteDataFileRecords(DataContext& data, DataFileId id,
                           const std::function<bool(std::string_view record)>& which);

class DataFileWriteBehind {
 public:
  static constexpr size_t kMaxRecords = 4096;

  // Keeps the buffer of `id` as its record n.
  void Write(DataContext& data, DataFileId id, int32_t n);
  // Writes the kept records; they are dropped first, so a write that fails
  // is not tried again by a later flush.
  void Flush(DataContext& data);

 private:
  DataFileId id_{};
  std::vector<std::pair<int32_t, std::string>> kept_;  // number and record, as kept
};

}  // namespace pb
