// Permission bits and group of the files made in the data directory.
#include "platform/files/data_file_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pb {
namespace {

// Gives files their permission bits and group through an open descriptor, so the changes reach the
// file that was opened even if its name moves. Creation first finds out whether the file is new,
// since just a new one gets the mode; the group comes from the mode or else from the directory.
std::string DirectoryOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::optional<gid_t> GroupFor(const std::string& path, const DataFileMode& mode) {
  if (mode.group) return mode.group;
  struct stat dir {};
  // Without a directory to ask, the group step is skipped and the bits are still set.
  if (stat(DirectoryOfPath(path).c_str(), &dir) != 0) return std::nullopt;
  return dir.st_gid;
}

}  // namespace

DataFileMode DataFileMode::Like(const struct stat& original) {
  return DataFileMode{static_cast<unsigned>(original.st_mode & 0777), original.st_gid};
}

std::optional<unsigned> ParseFileModeText(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned mode = 0;
  for (char c : text) {
    if (c < '0' || c > '7') return std::nullopt;
    // "660" runs 6, 54, 432, which is octal 0660.
    mode = mode * 8 + static_cast<unsigned>(c - '0');
  }
  // Four digits can exceed 0777, as "1660" does; "0440" fails for lack of owner write.
  if (mode > 0777 || (mode & 0600) != 0600) return std::nullopt;
  return mode;
}

std::string FileModeText(unsigned mode) {
  std::string text = "0000";
  for (int i = 3; i >= 1; --i, mode >>= 3)
    text[static_cast<size_t>(i)] = static_cast<char>('0' + (mode & 7));
  return text;
}

int ApplyDataFileMode(int fd, const std::string& path, const DataFileMode& mode) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return errno;
  const std::optional<gid_t> group = GroupFor(path, mode);
  // An owner of -1 leaves the owner unchanged.
  if (group && st.st_gid != *group && fchown(fd, static_cast<uid_t>(-1), *group) != 0 &&
      errno != EPERM) {
    return errno;
  }
  // The umask may have removed bits at creation; fchmod is not subject to it.
  if ((st.st_mode & 07777) != (mode.mode & 0777) && fchmod(fd, mode.mode & 0777) != 0) return errno;
  return 0;
}

int ApplyDataFileMode(const std::string& path, const DataFileMode& mode) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) return errno;
  return ApplyDataFileMode(fd.Get(), path, mode);
}

FileDescriptor CreateDataDirectoryFile(const std::string& path, int flags,
                                       const DataFileMode& mode) {
  const bool exclusive = (flags & O_EXCL) != 0;
  for (;;) {
    if (!exclusive) {
      FileDescriptor existing(::open(path.c_str(), flags & ~O_CREAT));
      if (existing || errno != ENOENT) return existing;
    }
    // O_EXCL proves that this call made the file, so the unlink below cannot hit an existing one.
    FileDescriptor created(::open(path.c_str(), flags | O_CREAT | O_EXCL, mode.mode & 0777));
    if (!created) {
      if (errno == EEXIST && !exclusive) continue;  // made by another process meanwhile
      return created;
    }
    if (const int err = ApplyDataFileMode(created.Get(), path, mode)) {
      ::unlink(path.c_str());
      // Restored because unlink may have changed errno.
      errno = err;
      return FileDescriptor();
    }
    return created;
  }
}

}  // namespace pb
