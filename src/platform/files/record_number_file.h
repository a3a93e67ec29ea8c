// RecordNumberFile: a plain file of fixed-length records, read and written by
// record number.
//
// Record numbers count from 1; record n starts at byte (n - 1) x length. The
// file owns its descriptor (a FileDescriptor), so it is closed on every path.
// Failures are returned as errno values; the callers turn them into the
// errors of their layer (a file manager's status, a program's run-time error).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"

namespace pb {

class RecordNumberFile {
 public:
  RecordNumberFile() = default;
  RecordNumberFile(FileDescriptor fd, int length) : fd_(std::move(fd)), length_(length) {}

  // Opens path for reading and writing; with create, a missing file is made
  // with `mode` and truncate empties an existing one. 0 or the errno value.
  int Open(const std::string& path, int length, bool create, bool truncate,
           const DataFileMode& mode);
  // Closes the file; 0 or the errno value of close(2).
  int Close();

  bool IsOpen() const { return fd_.IsOpen(); }
  int fd() const { return fd_.Get(); }
  int length() const { return length_; }
  // The plain file managers name the record length with each operation.
  void SetLength(int length) { length_ = length; }

  // The file's size in bytes; 0 or the errno value.
  int SizeInBytes(int64_t& bytes) const;

  // Reads record n into out (length bytes, the part past the end of the file
  // filled with character 0); `whole` tells whether the whole record was in
  // the file. 0 or the errno value (EINVAL for n < 1).
  int Read(int32_t n, std::string& out, bool& whole) const;
  // Reads records n, n + 1, ... n + count - 1 into out in one positioned read
  // (count x length bytes, the part past the end of the file filled with
  // character 0, as Read fills one record). 0 or the errno value (EINVAL for
  // n < 1).
  int ReadRecords(int32_t n, int32_t count, std::string& out) const;
  // Writes record n (record is cut or padded with blanks to the length). 0 or
  // the errno value (EINVAL for n < 1).
  int Write(int32_t n, std::string_view record);
  // Writes `count` whole records of length bytes each from `data` as records
  // n, n + 1, ... in one positioned write. 0 or the errno value (EINVAL for
  // n < 1).
  int WriteRecords(int32_t n, const char* data, size_t count);

 private:
  FileDescriptor fd_;
  int length_ = 0;
};

}  // namespace pb
