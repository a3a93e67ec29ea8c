// DataFileMode: the permission bits and group of every file the system creates
// or replaces in the data directory.
//
// Several operators, each on a login account of their own, share one data
// directory through a group: the directory belongs to the group (setgid, mode
// 2770) and every file in it must be readable and writable by the group,
// whatever the umask of the process that made it. The suite configuration's
// file-mode setting chooses the bits (default 0660); the group is the group of
// the directory the file lies in, unless the mode names one (a copy or a
// rebuilt file keeps its original's).
//
// Files are created through CreateDataDirectoryFile, or, when a library creates them,
// given their mode by ApplyDataFileMode right after. The session directory
// and the hand-over block are private to the account and do not use this.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace pb {

inline constexpr unsigned kDefaultDataFileMode = 0660;

struct DataFileMode {
  unsigned mode = kDefaultDataFileMode;  // permission bits only (0777 at most)
  std::optional<gid_t> group;            // none: the group of the file's directory

  // The mode and group of an existing file (for its copy or rebuild).
  static DataFileMode Like(const struct stat& original);

  bool operator==(const DataFileMode&) const = default;
};

// Reads an octal text of permission bits ("0640", "660"); none for anything
// else, or for bits that do not give the owner read and write.
std::optional<unsigned> ParseFileModeText(std::string_view text);
// The octal text of a mode ("0660"); ParseFileModeText reads it back.
std::string FileModeText(unsigned mode);

// Gives the file open on fd, at path, its mode and group. Returns 0 or the
// errno value. A group the process may not give (it is not a member) is left
// as the file has it.
int ApplyDataFileMode(int fd, const std::string& path, const DataFileMode& mode);
// The same for a file named by path (made by a library that gives no fd).
int ApplyDataFileMode(const std::string& path, const DataFileMode& mode);

// Opens path with flags, which hold O_CREAT. A file that does not exist yet is
// created and given its mode and group; an existing one is opened as it is.
// On failure the descriptor is not open and errno says why.
FileDescriptor CreateDataDirectoryFile(const std::string& path, int flags,
                                       const DataFileMode& mode);

}  // namespace pb
