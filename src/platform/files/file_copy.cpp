// Temporary file beside the target (mkostemps, locked), fsync, rename,
// directory fsync; the sweep of temporaries whose lock is free.
#include "platform/files/file_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files/advisory_lock.h"

namespace pb {

namespace {

// Replaces a file by writing a locked temporary beside it and renaming that over the target, so a
// reader opening the name finds the old content or the new, not a part. The lock marks a temporary
// as in use: each new replacement first sweeps the directory and deletes those whose lock is free.
// ReplacementFile holds the descriptor, the name and the lock; the write and copy functions fill
// it and call Commit, and leaving early lets the destructor remove the temporary.
constexpr std::string_view kTemporarySuffix = ".REPLACING";
constexpr std::string_view kUniquePart = ".XXXXXX";

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

int SyncDirectory(const std::string& path) {
  const FileDescriptor fd(::open(DirectoryPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
  // A rename is a change to the directory, so it may be lost in a crash until the directory itself
  // is synced.
  return fsync(fd.Get()) == 0 ? 0 : errno;
}

std::string Describe(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

// 0 or the errno value.
int WriteAll(int fd, const char* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked; the loop goes on from there.
    done += static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace

bool IsReplacementTemporaryName(std::string_view name) {
  // 7 + 10 = 17 characters. A name must be longer, so that a target name stands before them, as in
  // "REPORT.ABC.a1B2c3.REPLACING".
  const size_t tail = kUniquePart.size() + kTemporarySuffix.size();
  if (name.size() <= tail || !name.ends_with(kTemporarySuffix)) return false;
  const std::string_view unique = name.substr(name.size() - tail, kUniquePart.size());
  if (unique[0] != '.') return false;
  for (char c : unique.substr(1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void RemoveStaleReplacementFiles(const std::string& directory) {
  std::string dir = directory.empty() ? std::string("./") : directory;
  if (dir.back() != '/') dir += '/';
  const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  while (dirent* e = d ? ::readdir(d.get()) : nullptr) {
    if (!IsReplacementTemporaryName(e->d_name)) continue;
    const std::string path = dir + e->d_name;
    // Opened for writing because an exclusive lock needs a writable descriptor; O_NOFOLLOW refuses
    // a symbolic link in the last place.
    const FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat held {
    }, named{};
    if (!fd || fstat(fd.Get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // Held by its writer: a live process. (Where the file system has no such
    // locks, nothing is taken and nothing removed.)
    if (!LockFile(fd.Get(), LockKind::kExclusive, std::chrono::milliseconds(0))) continue;
    // The name may have been renamed or reused since the open. Device and inode show whether it
    // still leads to the locked file; if not, it is left alone.
    if (lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino) {
      continue;
    }
    ::unlink(path.c_str());
  }
}

ReplacementFile::ReplacementFile(const std::string& target, const DataFileMode& mode)
    : target_(target) {
  RemoveStaleReplacementFiles(DirectoryPart(target));
  for (;;) {
    // Built afresh on each turn, since mkostemps writes the chosen letters over the X's.
    std::string pattern = target + std::string(kUniquePart) + std::string(kTemporarySuffix);
    FileDescriptor fd(
        mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
    if (!fd) {
      error_ = errno;
      return;
    }
    // A sweep in another process may have found the name free of a lock before
    // it was taken, and removed it: then another name.
    LockFile(fd.Get(), LockKind::kExclusive, kDefaultLockWait);
    struct stat st {};
    if (fstat(fd.Get(), &st) == 0 && st.st_nlink == 0) continue;
    temp_ = pattern;
    fd_ = std::move(fd);
    break;
  }
  // The duplicate shares the open file description and so its lock. Commit can close fd_ and still
  // hold the lock until the rename is done.
  lock_.Reset(::dup(fd_.Get()));
  error_ = lock_ ? ApplyDataFileMode(fd_.Get(), temp_, mode) : errno;
}

ReplacementFile::~ReplacementFile() {
  fd_.Reset();
  // After a successful rename temp_ is empty, and there is nothing to remove.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  lock_.Reset();  // only once the name is gone
}

int ReplacementFile::Commit() {
  if (error_ != 0) return error_;
  int rc = fsync(fd_.Get()) == 0 ? 0 : errno;
  // Closing can report a delayed write error, so it must succeed before the target is replaced. An
  // earlier fsync error is kept.
  if (!fd_.Close() && rc == 0) rc = errno;
  if (rc == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) rc = errno;
  // temp_ stays set here, which leaves the removal to the destructor.
  if (rc != 0) return rc;
  temp_.clear();
  lock_.Reset();
  // An error from this point means that the target already has the new content, but the rename may
  // not survive a crash.
  return SyncDirectory(target_);
}

bool WriteFileDurably(const std::string& path, std::string_view bytes, const DataFileMode& mode,
                      std::string& why) {
  ReplacementFile out(path, mode);
  int err = out.error();
  if (err == 0) err = WriteAll(out.fd(), bytes.data(), bytes.size());
  if (err == 0) err = out.Commit();
  if (err != 0) why = Describe(path, err);
  return err == 0;
}

bool CopyFileAtomically(const std::string& source, const std::string& target, std::string& why) {
  const FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input) {
    why = Describe(source, errno);
    return false;
  }
  const int in = input.Get();
  // Shared, so other readers holding shared locks can go on while writers that ask for an
  // exclusive lock wait. It ends when input is closed on return.
  if (!LockFile(in, LockKind::kShared, kDefaultLockWait)) {
    why = source + ": in use by another program";
    return false;
  }
  struct stat st {};
  if (fstat(in, &st) != 0) {
    why = Describe(source, errno);
    return false;
  }
  ReplacementFile out(target, DataFileMode::Like(st));
  if (out.error() != 0) {
    why = Describe(target, out.error());
    return false;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      why = Describe(source, errno);
      return false;
    }
    if (got == 0) break;
    if (const int err = WriteAll(out.fd(), buffer.data(), static_cast<size_t>(got))) {
      why = Describe(target, err);
      return false;
    }
  }
  // Set after the last write, which would change the modification time again, and before Commit,
  // which closes the descriptor.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (futimens(out.fd(), times) != 0) {
    why = Describe(target, errno);
    return false;
  }
  if (const int err = out.Commit()) {
    why = Describe(target, err);
    return false;
  }
  return true;
}

}  // namespace pb
