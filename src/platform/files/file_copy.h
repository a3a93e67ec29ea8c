// Whole-file replacement and copy that never leave a half-written target.
//
// ReplacementFile creates a private temporary file beside its target; the
// caller writes it through fd(), and Commit() flushes it to disk, renames it
// over the target and flushes the directory, so the target is either the old
// file or the complete new one, even after a machine stop. A replacement that
// is not committed removes its temporary file.
//
// The temporary is named TARGET.XXXXXX.REPLACING and holds an exclusive lock
// (an open-file-description lock, which the system drops when its process
// ends, however it ends) from before anyone can see it until it is renamed
// or removed. A temporary whose lock is free therefore belongs to a process
// that was killed: RemoveStaleReplacementFiles removes those, and never one
// whose writer still lives. Each replacement does so in its directory first,
// and every program at start in its data directory.
//
// WriteFileDurably writes a whole file that way.
//
// CopyFileAtomically copies a file that way. It holds a shared lock on the
// source while it reads (writers on a shared data directory hold an exclusive
// one for each operation, so the copy never sees half an operation), and gives
// the copy the source's permission bits, group and modification time: a data
// part copied together with its index part still matches it.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/data_file_mode.h"
#include "platform/files/file_descriptor.h"

namespace pb {

class ReplacementFile {
 public:
  // mode: the permission bits and group of the new file.
  ReplacementFile(const std::string& target, const DataFileMode& mode);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  // 0 when the temporary file was created, else the errno value.
  int error() const { return error_; }
  int fd() const { return fd_.Get(); }

  // Flushes, renames over the target and flushes the directory. Returns 0 or
  // the errno value (the target is then unchanged).
  int Commit();

 private:
  std::string target_;
  std::string temp_;
  FileDescriptor fd_;
  FileDescriptor lock_;  // the same open file, so the lock outlives fd_'s close
  int error_ = 0;
};

// Writes bytes as the whole new content of path (with `mode`).
// Returns true, or false with `why`.
bool WriteFileDurably(const std::string& path, std::string_view bytes, const DataFileMode& mode,
                      std::string& why);

// Copies source to target (full paths). Returns true, or false with `why`.
bool CopyFileAtomically(const std::string& source, const std::string& target, std::string& why);

// Removes the temporaries of replacements in directory whose process has
// ended (directory empty: the current one).
void RemoveStaleReplacementFiles(const std::string& directory);

// True for a name of the form of a replacement's temporary.
bool IsReplacementTemporaryName(std::string_view name);

}  // namespace pb
