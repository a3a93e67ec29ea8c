// Temporary file beside the target (mkstemp), fsync, rename, directory fsync.
#include "platform/files/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/advisory_lock.h"

namespace pb {

namespace {

std::string DirectoryPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

int SyncDirectory(const std::string& path) {
  const FileDescriptor fd(::open(DirectoryPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return errno;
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
    done += static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target, const DataFileMode& mode)
    : target_(target) {
  std::string pattern = target + ".XXXXXX";
  fd_.Reset(mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) {
    error_ = errno;
    return;
  }
  temp_ = pattern;
  error_ = ApplyDataFileMode(fd_.Get(), temp_, mode);
}

ReplacementFile::~ReplacementFile() {
  fd_.Reset();
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

int ReplacementFile::Commit() {
  if (error_ != 0) return error_;
  int rc = fsync(fd_.Get()) == 0 ? 0 : errno;
  if (!fd_.Close() && rc == 0) rc = errno;
  if (rc == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) rc = errno;
  if (rc != 0) return rc;
  temp_.clear();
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
