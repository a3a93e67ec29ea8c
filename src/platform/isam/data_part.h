// DataPart: the NAME.DAT file of a keyed file, an array of fixed-length
// records with no header (record n at (n - 1) x length).
//
// Reads go through a shared read-only mapping of the file, widened as the file
// grows, so scans cost no system call per record; writes go through the
// file's RecordNumberFile (pwrite), which the mapping sees at once. A record of zero bytes is a
// deleted record. The part remembers how many records it knows the file holds (what it last
// measured and what it wrote itself since): a file only grows while it is
// open, so records within that count are read and written without measuring
// the file again. Slots() measures it.
// Stamp() records the file's size and modification time so that a later Open
// can tell whether anything wrote to the file since; SealStamp() first sets
// the modification time to a value no later write can produce, so even a write
// within the same clock tick is noticed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/record_number_file.h"

namespace pb {

struct DataStamp {
  int64_t size = -1;
  int64_t mtimeSeconds = 0;
  int64_t mtimeNanoseconds = 0;
  bool operator==(const DataStamp&) const = default;
};

class DataPart {
 public:
  DataPart() = default;
  DataPart(const DataPart&) = delete;
  DataPart& operator=(const DataPart&) = delete;
  ~DataPart();

  // Opens (create: creates or empties) the file. Returns 0 or an errno value.
  int Open(const std::string& path, int recordLength, bool create);
  void Close();

  int fd() const { return file_.fd(); }
  int recordLength() const { return length_; }
  const std::string& path() const { return path_; }

  // Number of whole record slots in the file now (measures the file).
  uint32_t Slots();
  // Whole record slots the file is known to hold at least, without looking.
  uint32_t KnownSlots() const { return knownSlots_; }
  // Pointer to record n (1-based) or nullptr when the file holds no such record.
  const char* Record(uint32_t n);
  // Like Record, but never looks at the file again (for prefetching).
  const char* MappedRecord(uint32_t n) const {
    return n > 0 && n <= mappedSlots_ ? map_ + static_cast<size_t>(n - 1) * length_ : nullptr;
  }
  // Writes `count` records from `data` starting at record n. Returns 0 or errno.
  int Write(uint32_t n, const char* data, size_t count);
  int Flush();
  // Cuts the file to `bytes` (only while no other process uses it: their
  // mappings would reach past its end). Returns 0 or errno.
  int CutTo(int64_t bytes);

  int64_t Size();
  bool Stamp(DataStamp& out);
  // Sets the modification time below any time a later write would get, then
  // returns the stamp.
  bool SealStamp(DataStamp& out);

  static bool IsZero(const char* record, int length);

 private:
  bool Remap(int64_t size);

  RecordNumberFile file_;
  int length_ = 0;
  std::string path_;
  const char* map_ = nullptr;
  size_t mapBytes_ = 0;
  uint32_t mappedSlots_ = 0;
  uint32_t knownSlots_ = 0;
};

}  // namespace pb
