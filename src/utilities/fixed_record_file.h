// FixedRecordFile: a plain file of fixed-length records that a program opens
// itself under a free file number, reads and writes by record number
// (counted from 1; record n starts at byte (n - 1) x length).
//
// The category conversion opens the data parts of other modules' files this
// way, and the master verification the charge master's data part, past the
// keyed file manager. The file number is reserved in the hand-over block and
// the file is listed in ctx.openFiles, so the exit chain can always close it.
// A record read past the end of the file (or the short tail of a last
// record) is padded with character 0, as a never-written record reads.
// Failures are run-time errors with the number of their cause.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/record_number_file.h"

namespace pb {

class ProgramContext;

class FixedRecordFile {
 public:
  FixedRecordFile() = default;
  FixedRecordFile(const FixedRecordFile&) = delete;
  FixedRecordFile& operator=(const FixedRecordFile&) = delete;

  enum class Mode { kExisting, kCreateEmpty };

  // Opens `path` (a full "dataPath + name" text, the name matched without
  // regard to case) for reading and writing with records of `length` bytes,
  // under a file number reserved from 1 on. kCreateEmpty creates the file or
  // empties an existing one.
  void Open(ProgramContext& ctx, const std::string& path, int length, Mode mode);
  // Closes the file and frees its number; nothing to do when it is not open.
  void Close(ProgramContext& ctx);

  bool isOpen() const { return file_.IsOpen(); }
  int length() const { return file_.length(); }
  int64_t sizeInBytes() const;
  // Whole records in the file (the size divided by the length, rounded down).
  int32_t wholeRecords() const;

  std::string Read(int32_t n) const;
  void Write(int32_t n, const std::string& record);
  // Records n to n + count - 1 in one read (count x length bytes, padded as
  // Read pads), and `count` whole records from `data` as records n, n + 1, ...
  // in one write: the same bytes as one Read or Write per record.
  void ReadRecords(int32_t n, int32_t count, std::string& out) const;
  void WriteRecords(int32_t n, const char* data, size_t count);

 private:
  RecordNumberFile file_;
  int16_t fileNumber_ = 0;
  std::string path_;
};

}  // namespace pb
